#include "pkg/cli/text/quote.h"

#include <utf8proc.h>

#include <fmt/format.h>

namespace vrn::text {
namespace {

bool IsPrintable(utf8proc_int32_t rune) {
  if (rune == ' ') return true;
  switch (utf8proc_category(rune)) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN: case UTF8PROC_CATEGORY_MC: case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND: case UTF8PROC_CATEGORY_NL: case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC: case UTF8PROC_CATEGORY_PD: case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE: case UTF8PROC_CATEGORY_PI: case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM: case UTF8PROC_CATEGORY_SC: case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string Quote(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(value.data());
  utf8proc_ssize_t pos = 0;
  const auto size = static_cast<utf8proc_ssize_t>(value.size());
  while (pos < size) {
    utf8proc_int32_t rune = -1;
    utf8proc_ssize_t len = utf8proc_iterate(bytes + pos, size - pos, &rune);
    if (len <= 0 || rune < 0) {
      out += fmt::format("\\x{:02x}", bytes[pos]);
      ++pos;
      continue;
    }
    switch (rune) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      default:
        if (IsPrintable(rune)) {
          out.append(value.substr(static_cast<size_t>(pos), static_cast<size_t>(len)));
        } else if (rune < 0x80) {
          out += fmt::format("\\x{:02x}", rune);
        } else if (rune < 0x10000) {
          out += fmt::format("\\u{:04x}", rune);
        } else {
          out += fmt::format("\\U{:08x}", rune);
        }
    }
    pos += len;
  }
  out += '"';
  return out;
}

}  // namespace vrn::text
