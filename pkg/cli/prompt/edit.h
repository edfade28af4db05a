#pragma once

// Editing typed text at its end, as the text prompts do.

#include <string>

#include "pkg/cli/prompt/keys.h"

namespace vrn::prompt {

// Applies an editing key to text: a character is appended, Backspace removes
// the last character (a whole user-perceived one, never part of its bytes),
// Ctrl+U empties the current line and Ctrl+W removes the word before the end.
// Other keys leave the text alone. Lines are separated by "\n".
void Edit(std::string& text, const Key& key);

}  // namespace vrn::prompt
