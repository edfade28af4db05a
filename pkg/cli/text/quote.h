#pragma once

#include <string>
#include <string_view>

namespace vrn::text {

// The value in double quotes with backslash escapes for quotes, backslashes,
// control characters and anything unprintable, as a "%q" format shows it.
// Printable UTF-8 is kept; bytes that are not valid UTF-8 become \xNN.
std::string Quote(std::string_view value);

}  // namespace vrn::text
