#include "pkg/cli/json/escape.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vrn::json {
namespace {

// The length of the valid UTF-8 sequence that starts at text[i], or 0 when
// the byte there does not start one. Overlong forms, surrogates and code
// points above U+10FFFF are invalid, as are truncated sequences.
size_t ValidSequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  size_t length;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) {
    length = 2;
  } else if (lead < 0xF0) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead < 0xF5) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// What AppendString does with each byte value: copy it, escape it, or look
// at the UTF-8 sequence it starts.
enum class ByteClass : uint8_t { kPlain, kEscape, kNonAscii };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      classes[c] = ByteClass::kEscape;
    } else if (c >= 0x80) {
      classes[c] = ByteClass::kNonAscii;
    } else {
      classes[c] = ByteClass::kPlain;
    }
  }
  return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

void AppendEscape(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      const auto byte = static_cast<uint8_t>(c);
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  size_t run_start = 0;  // the bytes from here up to i are copied as they are
  size_t i = 0;
  while (i < text.size()) {
    const ByteClass kind = kByteClasses[static_cast<uint8_t>(text[i])];
    if (kind == ByteClass::kPlain) {
      ++i;
      continue;
    }
    size_t length = 1;
    std::string_view replacement;
    if (kind == ByteClass::kNonAscii) {
      length = ValidSequenceLength(text, i);
      if (length == 0) {
        length = 1;
        replacement = "\\ufffd";
      } else if (length == 3 && text[i] == '\xE2' && text[i + 1] == '\x80' &&
                 (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
        replacement = text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      } else {
        i += length;  // valid UTF-8 is copied with the run
        continue;
      }
    }
    out.append(text, run_start, i - run_start);
    if (replacement.empty()) {
      AppendEscape(out, text[i]);
    } else {
      out += replacement;
    }
    i += length;
    run_start = i;
  }
  out.append(text, run_start, i - run_start);
  out += '"';
}

}  // namespace vrn::json
