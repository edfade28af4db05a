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

// A section of a program's own page that no command carries (EXIT STATUS,
// ENVIRONMENT, FILES): running text, then a list of terms, each with its
// text. Either part may be empty.
struct Item {
  std::string term;  // shown in bold: "VARNU_PAGER, PAGER"
  std::string text;  // one paragraph; roff fills its lines
};
struct Section {
  std::string title;  // "EXIT STATUS"
  std::string text = {};
  std::vector<Item> items = {};
};

// One roff text line: backslashes and hyphens escaped, and a leading dot or
// quote kept from being read as a request.
std::string EscapeLine(std::string_view line);

// The pages of the root and of every available command below it (the
// built-in help command aside). The commands are run once with --help into a
// discarded stream first, so that they carry the flags help adds at run time.
// The root's page ends with the given sections, in their order, before its
// examples and SEE ALSO, as manual pages order them.
std::vector<Page> Pages(command::Command& root, std::string_view version,
                        const std::vector<Section>& root_sections = {});

}  // namespace vrn::manpage
