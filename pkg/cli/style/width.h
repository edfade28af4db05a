#pragma once

#include <string>
#include <string_view>

namespace vrn::style {

// How many terminal cells text takes: East Asian wide characters and emoji
// take two, combining marks and other zero-width characters none. Each
// user-perceived character counts once, so an emoji sequence joined with
// zero-width joiners counts as one wide character. A byte that is not valid
// UTF-8 counts as one cell, as terminals show a replacement character.
int DisplayWidth(std::string_view text);

// Text that takes more than `cells` terminal cells cut to fit, ending in
// "…"; shorter text is given back unchanged. The cut falls between
// user-perceived characters, so a wide character that would straddle the
// edge goes whole and the result may be a cell short. Escape sequences
// (ESC [ ... final byte) take no cells and are all kept, whole, wherever
// they are, so that a colour switched on is still switched off.
std::string Truncate(std::string_view text, int cells);

// The width in cells of the terminal on fd: what the terminal says, else
// $COLUMNS; 0 when fd is not a terminal or neither gives a width.
int TerminalWidth(int fd);

}  // namespace vrn::style
