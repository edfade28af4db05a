#pragma once

// Every environment variable vrn reads, with what it changes: the one table
// that `vrn help environment` and the ENVIRONMENT section of vrn(1) show.
// A variable vrn starts reading gets a row here.

#include <string_view>
#include <vector>

namespace vrn::cmd::root {

struct EnvironmentVariable {
  // One or more variables with one meaning, in the order vrn looks at them:
  // {"VARNU_PAGER", "PAGER"}.
  std::vector<std::string_view> names;
  // What the variable changes, one sentence or two. A line break is where
  // the help text continues on an indented line; a manual page fills the
  // text to its own width instead.
  std::string_view meaning;
};

// The rows in the order help lists them.
const std::vector<EnvironmentVariable>& EnvironmentVariables();

}  // namespace vrn::cmd::root
