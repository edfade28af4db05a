#pragma once

// Manual pages in roff (man(7) macros) for every command of a command tree,
// built from the same facts its help shows, so that the two cannot drift.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"

namespace vrn::manpage {

struct Page {
  std::string name;  // "vrn-risk-list": the file is name + ".1"
  std::string text;
};

// One roff text line: backslashes and hyphens escaped, and a leading dot or
// quote kept from being read as a request.
std::string EscapeLine(std::string_view line);

// The pages of the root and of every available command below it (the
// built-in help command aside). The commands are run once with --help into a
// discarded stream first, so that they carry the flags help adds at run time.
std::vector<Page> Pages(command::Command& root, std::string_view version);

}  // namespace vrn::manpage
