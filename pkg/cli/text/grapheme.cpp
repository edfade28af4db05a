#include "pkg/cli/text/grapheme.h"

#include <utf8proc.h>

namespace vrn::text {

std::vector<std::string_view> Graphemes(std::string_view text) {
  std::vector<std::string_view> clusters;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  size_t start = 0;
  size_t pos = 0;
  utf8proc_int32_t previous = -1;  // -1: no code point yet in this cluster
  utf8proc_int32_t state = 0;
  while (pos < text.size()) {
    utf8proc_int32_t code_point = 0;
    utf8proc_ssize_t length = utf8proc_iterate(
        bytes + pos, static_cast<utf8proc_ssize_t>(text.size() - pos), &code_point);
    if (length <= 0) {
      // An invalid byte ends the cluster before it and stands alone.
      if (pos > start) clusters.push_back(text.substr(start, pos - start));
      clusters.push_back(text.substr(pos, 1));
      start = ++pos;
      previous = -1;
      state = 0;
      continue;
    }
    if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, code_point, &state)) {
      clusters.push_back(text.substr(start, pos - start));
      start = pos;
    }
    previous = code_point;
    pos += static_cast<size_t>(length);
  }
  if (pos > start) clusters.push_back(text.substr(start, pos - start));
  return clusters;
}

}  // namespace vrn::text
