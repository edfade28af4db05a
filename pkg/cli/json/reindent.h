#pragma once

// Re-indenting JSON text for people to read, without decoding it: member
// order, number texts and string contents stay byte for byte as received,
// so large integers and exact decimals survive.

#include <optional>
#include <string>
#include <string_view>

namespace vrn::json {

// The text laid out with two blanks per level: one member or element per
// line, "name": value with one blank after the colon, and {} and [] for
// empty containers. Blanks around the value are dropped. Gives nothing when
// the text is not one valid JSON value, so the caller can show it raw.
std::optional<std::string> Reindent(std::string_view text);

}  // namespace vrn::json
