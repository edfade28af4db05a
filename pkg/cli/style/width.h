#pragma once

#include <string_view>

namespace vrn::style {

// How many terminal cells text takes: East Asian wide characters and emoji
// take two, combining marks and other zero-width characters none. Each
// user-perceived character counts once, so an emoji sequence joined with
// zero-width joiners counts as one wide character. A byte that is not valid
// UTF-8 counts as one cell, as terminals show a replacement character.
int DisplayWidth(std::string_view text);

}  // namespace vrn::style
