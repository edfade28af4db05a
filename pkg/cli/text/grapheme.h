#pragma once

// Splitting UTF-8 text into user-perceived characters, which is what terminal
// widths, masked echo and backspace all count in.

#include <string_view>
#include <vector>

namespace vrn::text {

// The extended grapheme clusters of text, in order, as views into it. A byte
// that is not part of valid UTF-8 is a cluster of its own, so the clusters
// always cover the whole text.
std::vector<std::string_view> Graphemes(std::string_view text);

}  // namespace vrn::text
