#pragma once

// OSCAL's rules for texts: no leading or trailing blanks, and no line breaks
// in one-line fields.

#include <string>
#include <string_view>

namespace vrn::cmd::oscal {

// A one-line text: every run of blanks, tabs and line breaks becomes one
// space, and the ends are trimmed. Empty when nothing but blanks was given.
std::string OneLine(std::string_view text);

// A multi-line text (prose, remarks) with its ends trimmed; its line breaks
// stay.
std::string Trimmed(std::string_view text);

}  // namespace vrn::cmd::oscal
