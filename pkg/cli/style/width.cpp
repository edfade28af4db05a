#include "pkg/cli/style/width.h"

#include <utf8proc.h>

#include <algorithm>

#include "pkg/cli/text/grapheme.h"

namespace vrn::style {
namespace {

// A cluster is as wide as its widest code point: a base character with
// combining marks keeps the base's width, a joined emoji sequence shows as
// one emoji.
int ClusterWidth(std::string_view cluster) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(cluster.data());
  int width = 0;
  size_t pos = 0;
  while (pos < cluster.size()) {
    utf8proc_int32_t code_point = 0;
    utf8proc_ssize_t length = utf8proc_iterate(
        bytes + pos, static_cast<utf8proc_ssize_t>(cluster.size() - pos), &code_point);
    if (length <= 0) return 1;  // an invalid byte, always a cluster of its own
    width = std::max(width, utf8proc_charwidth(code_point));
    pos += static_cast<size_t>(length);
  }
  return width;
}

}  // namespace

int DisplayWidth(std::string_view text) {
  int width = 0;
  for (std::string_view cluster : text::Graphemes(text)) width += ClusterWidth(cluster);
  return width;
}

}  // namespace vrn::style
