#include "pkg/cli/text/visible.h"

#include <array>

namespace vrn::text {
namespace {

constexpr bool IsC0OrDel(unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7f; }

// UTF-8 of U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
bool IsC1At(std::string_view text, size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

// The bytes that may start a control: C0 but line feed and tab, DEL, and
// the lead byte of U+0080 to U+00BF. Looked up, since every cell of every
// table is checked.
constexpr std::array<bool, 256> MakeSuspects() {
  std::array<bool, 256> suspects{};
  for (int c = 0; c < 256; ++c) suspects[c] = IsC0OrDel(static_cast<unsigned char>(c)) || c == 0xc2;
  return suspects;
}
constexpr std::array<bool, 256> kSuspects = MakeSuspects();

void AppendCaret(std::string& out, unsigned char c) {
  out += '^';
  out += c == 0x7f ? '?' : static_cast<char>(c + 0x40);
}

}  // namespace

bool HasControls(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (kSuspects[c] && (c != 0xc2 || IsC1At(text, i))) return true;
  }
  return false;
}

std::string Visible(std::string_view text) {
  if (!HasControls(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (IsC0OrDel(c)) {
      AppendCaret(out, c);
    } else if (IsC1At(text, i)) {
      out += "M-";
      AppendCaret(out, static_cast<unsigned char>(text[++i]) - 0x80);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace vrn::text
