#pragma once

// Re-indenting JSON text for people to read, without decoding it: member
// order, number texts and string contents stay byte for byte as received,
// so large integers and exact decimals survive.

#include <iosfwd>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::json {

// The kind of Reindent's error for text nested deeper than kMaxDepth.
inline constexpr std::string_view kTooDeep = "json-too-deep";

// Writes the text to `out` laid out with two blanks per level: one member or
// element per line, "name": value with one blank after the colon, and {} and
// [] for empty containers. Blanks around the value are dropped.
//
// The text is checked whole before the first byte is written: when it is not
// one valid JSON value nothing is written and the error says why, so the
// caller can show it raw (or refuse it, for kTooDeep). The layout then goes
// out as it is made, because indentation grows with depth on every line and
// a small answer can lay out to many times its size.
Status Reindent(std::string_view text, std::ostream& out);

}  // namespace vrn::json
