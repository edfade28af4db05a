/*
 * Turns JSON text into Json values with the project's own token reader. ParseRecords takes the
 * first token, lets ValueOf read the rest of that value, and then insists that the text ends
 * there. ValueOf builds nested containers with a stack of open ones and leaves strings to StringOf
 * and numbers to NumberOf. The first failure stops the reading and is returned, so no partial
 * value gets out.
 */
#include "pkg/cmd/oscal/record_values.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "pkg/cli/json/reader.h"

namespace vrn::cmd::oscal {
namespace {

using cmdutil::Json;

// Writes one code point as one to four bytes, six bits in each byte after the first. For U+00E9,
// 0xe9 >> 6 is 3 and the low six bits are 0x29, which gives c3 a9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

Result<uint32_t> Hex4(std::string_view text, size_t at) {
  uint32_t code = 0;
  if (at + 4 > text.size()) return Fail("invalid string: incomplete \\u escape");
  auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
  // from_chars stops at the first character that is not a hex digit and still reports success, so
  // the end is checked too: 12g4 would otherwise pass as 0x12.
  if (error != std::errc() || end != text.data() + at + 4) return Fail("invalid string: bad \\u escape");
  return code;
}

// The text of a string token (quotes included, checked by the scanner),
// escapes resolved.
Result<std::string> StringOf(std::string_view token) {
  const std::string_view text = token.substr(1, token.size() - 2);
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const char escaped = text[++i];
    switch (escaped) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        auto code = Hex4(text, i + 1);
        if (!code) return Fail(code.error());
        // Leaves `i` on the last hex digit, as the loop's own increment moves past it.
        i += 4;
        if (*code >= 0xd800 && *code < 0xdc00) {
          if (text.substr(i + 1, 2) != "\\u") return Fail("invalid string: lone surrogate");
          auto low = Hex4(text, i + 3);
          if (!low || *low < 0xdc00 || *low >= 0xe000) return Fail("invalid string: lone surrogate");
          i += 6;
          *code = 0x10000 + ((*code - 0xd800) << 10) + (*low - 0xdc00);
        } else if (*code >= 0xdc00 && *code < 0xe000) {
          return Fail("invalid string: lone surrogate");
        }
        AppendUtf8(out, *code);
        break;
      }
      default: out += escaped;  // " \ /
    }
  }
  return out;
}

Json NumberOf(std::string_view text) {
  // Whole numbers stay exact as long as 64 bits hold them: -12 becomes signed,
  // 18446744073709551615 overflows that and becomes unsigned, and anything larger falls through to
  // a double. A point or exponent means a double at once, so 2.5e3 is 2500.0.
  if (text.find_first_of(".eE") == std::string_view::npos) {
    int64_t integer = 0;
    if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
        error == std::errc() && end == text.data() + text.size()) {
      return Json(integer);
    }
    uint64_t unsigned_integer = 0;
    if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), unsigned_integer);
        error == std::errc() && end == text.data() + text.size()) {
      return Json(unsigned_integer);
    }
  }
  return Json(std::strtod(std::string(text).c_str(), nullptr));
}

// The value that starts with `first`, read whole; containers without
// recursion, so that a deep text cannot exhaust the stack.
Result<Json> ValueOf(json::Reader& reader, const json::Token& first) {
  auto scalar = [](const json::Token& token) -> Result<Json> {
    switch (token.kind) {
      case json::TokenKind::kString: {
        auto text = StringOf(token.text);
        if (!text) return Fail(text.error());
        return Json(std::move(*text));
      }
      case json::TokenKind::kNumber: return NumberOf(token.text);
      case json::TokenKind::kLiteral:
        if (token.text == "null") return Json(nullptr);
        return Json(token.text == "true");
      default: return Fail("expected a value, got {}", json::TypeName(token));
    }
  };
  if (!json::Opens(first)) return scalar(first);

  Json root = first.kind == json::TokenKind::kBeginObject ? Json::object() : Json::array();
  // The containers not yet closed, innermost last. The pointers stay valid because only the
  // innermost container grows: a parent gets its next element, which may move its storage, only
  // after the child inside it has been closed and popped.
  std::vector<Json*> open = {&root};
  while (!open.empty()) {
    Json& container = *open.back();
    auto token = reader.Next();
    if (!token) return Fail(token.error());
    if (token->kind == json::TokenKind::kEndObject || token->kind == json::TokenKind::kEndArray) {
      open.pop_back();
      continue;
    }
    std::string key;
    if (container.is_object()) {
      auto name = StringOf(token->text);
      if (!name) return Fail(name.error());
      key = std::move(*name);
      token = reader.Next();
      if (!token) return Fail(token.error());
    }
    Json value;
    if (json::Opens(*token)) {
      value = token->kind == json::TokenKind::kBeginObject ? Json::object() : Json::array();
    } else {
      auto read = scalar(*token);
      if (!read) return Fail(read.error());
      value = std::move(*read);
    }
    Json* placed = nullptr;
    if (container.is_object()) {
      // The decoder writes each member once: no look-up of an earlier one.
      placed = &container.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value)).second;
    } else {
      container.push_back(std::move(value));
      placed = &container.back();
    }
    // The container was placed in its parent while still empty, so it has to be filled in place
    // through this pointer.
    if (json::Opens(*token)) open.push_back(placed);
  }
  return root;
}

}  // namespace

Result<Json> ParseRecords(std::string_view text) {
  if (text.empty()) return Json(nullptr);
  json::Reader reader(text);
  auto first = reader.Next();
  if (!first) return Fail(first.error());
  auto value = ValueOf(reader, *first);
  if (!value) return Fail(value.error());
  auto end = reader.Next();
  if (!end) return Fail(end.error());
  // Refuses a second value after the first, as in [1] 2.
  if (end->kind != json::TokenKind::kEnd) return Fail("unexpected text after the value");
  return value;
}

}  // namespace vrn::cmd::oscal
