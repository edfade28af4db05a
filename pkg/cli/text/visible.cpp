#include "pkg/cli/text/visible.h"

#include <array>

#include <fmt/format.h>

namespace vrn::text {
namespace {

constexpr bool IsC0OrDel(unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7f; }

unsigned char Byte(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }

// UTF-8 of U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
bool IsC1At(std::string_view text, size_t i) {
  return Byte(text, i) == 0xc2 && i + 1 < text.size() && Byte(text, i + 1) >= 0x80 && Byte(text, i + 1) <= 0x9f;
}

// The code point of the format character that starts at i and can change
// what a line appears to say, or 0: the bidirectional embeddings and
// overrides (U+202A to U+202E) and isolates (U+2066 to U+2069), which can
// show a name reversed, and the invisible U+200B, U+2060 and U+FEFF, which
// can hide where one word ends. The joiners U+200C and U+200D stay: scripts
// and emoji need them.
char32_t FormatCharacterAt(std::string_view text, size_t i) {
  if (i + 2 >= text.size()) return 0;
  const char32_t lead = Byte(text, i);
  if ((lead != 0xe2 && lead != 0xef) || (Byte(text, i + 1) & 0xc0) != 0x80 || (Byte(text, i + 2) & 0xc0) != 0x80) {
    return 0;
  }
  const char32_t code = ((lead & 0x0f) << 12) | ((Byte(text, i + 1) & 0x3f) << 6) | (Byte(text, i + 2) & 0x3f);
  const bool shown = (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) || code == 0x200b ||
                     code == 0x2060 || code == 0xfeff;
  return shown ? code : 0;
}

// The bytes that may start what Visible shows: C0 but line feed and tab,
// DEL, the lead byte of U+0080 to U+00BF, and the lead bytes of the format
// characters. Looked up, since every cell of every table is checked.
constexpr std::array<bool, 256> MakeSuspects() {
  std::array<bool, 256> suspects{};
  for (int c = 0; c < 256; ++c) {
    suspects[c] = IsC0OrDel(static_cast<unsigned char>(c)) || c == 0xc2 || c == 0xe2 || c == 0xef;
  }
  return suspects;
}
constexpr std::array<bool, 256> kSuspects = MakeSuspects();

bool ShownAt(std::string_view text, size_t i) {
  const auto c = Byte(text, i);
  if (!kSuspects[c]) return false;
  if (c == 0xc2) return IsC1At(text, i);
  if (c == 0xe2 || c == 0xef) return FormatCharacterAt(text, i) != 0;
  return true;
}

void AppendCaret(std::string& out, unsigned char c) {
  out += '^';
  out += c == 0x7f ? '?' : static_cast<char>(c + 0x40);
}

}  // namespace

bool HasControls(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (ShownAt(text, i)) return true;
  }
  return false;
}

std::string Visible(std::string_view text) {
  if (!HasControls(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = Byte(text, i);
    if (IsC0OrDel(c)) {
      AppendCaret(out, c);
    } else if (IsC1At(text, i)) {
      out += "M-";
      AppendCaret(out, Byte(text, ++i) - 0x80);
    } else if (const char32_t code = FormatCharacterAt(text, i)) {
      out += fmt::format("<U+{:04X}>", static_cast<unsigned>(code));
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace vrn::text
