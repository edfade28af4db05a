#pragma once

// Writing texts as JSON strings, the one way every JSON text of the program
// is written. Quotation mark and backslash are escaped with a backslash;
// control characters as \b \f \n \r \t or \u00xx; "<", ">" and "&" and the
// Unicode line and paragraph separators as \u escapes, so the text can be
// embedded in HTML and JavaScript; every other character stays UTF-8, DEL
// included; and each byte that is not part of valid UTF-8 becomes \ufffd.

#include <string>
#include <string_view>

namespace vrn::json {

// Appends the text as a JSON string, quotes included.
void AppendString(std::string& out, std::string_view text);

}  // namespace vrn::json
