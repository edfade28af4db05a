#pragma once

// The IDs a catalog's controls take in OSCAL: tokens (letters, digits, ".",
// "-", "_", not starting with a digit, "." or "-") made from the section
// titles, ASCII only and unique within the catalog. Each depends only on the
// titles of the whole catalog, never on the order the controls come in.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vrn::cmd::oscal {

struct ControlTitle {
  std::string id;             // the platform's ID of the control
  std::string section_title;  // "A.5.1"
};

// The token a section title makes: what is not an ASCII letter, digit, ".",
// "-" or "_" becomes "_" (a multi-byte character one "_"), blanks at the
// ends are dropped, and a token that would not start with a letter or "_"
// gets "_" in front ("5.1" gives "_5.1"). Empty for an empty title.
std::string TitleToken(std::string_view section_title);

// The token of a control that has no title of its own: "id-" and its ID
// (platform IDs are base64url, whose characters tokens allow).
std::string IdToken(std::string_view id);

// Every control's token, by control ID. A title that is empty, or whose
// token another control's title makes too, gives way to the ID token, for
// every control that shares it.
std::map<std::string, std::string> ControlTokens(const std::vector<ControlTitle>& controls);

}  // namespace vrn::cmd::oscal
