#pragma once

// Text from outside (the platform's records and messages) made safe to show
// at a terminal: control characters cannot move the cursor, retitle the
// window or start an escape sequence, and format characters cannot show a
// line reversed or hide part of it.

#include <string>
#include <string_view>

namespace vrn::text {

// The text with every C0 control but line feed and tab, and DEL, in caret
// notation ("^[" for ESC, "^@" for NUL, "^?" for DEL), and every C1 control
// (U+0080 to U+009F) as "M-" and the caret form of its low seven bits
// ("M-^[" for U+009B), and every bidirectional embedding, override and
// isolate (U+202A to U+202E, U+2066 to U+2069) and the invisible U+200B,
// U+2060 and U+FEFF as "<U+202E>". Everything else is kept byte for byte,
// so the result of Visible is its own Visible.
std::string Visible(std::string_view text);

// Whether Visible would change the text.
bool HasControls(std::string_view text);

}  // namespace vrn::text
