// libFuzzer target of the JSON scanner (built by scripts/fuzz.sh).
//
// The scanner must accept exactly the texts that nlohmann's parser (strict
// RFC 8259, no comments) accepts, and its tokens, with strings unquoted, must
// give the value that parser reads. Where the two differ on purpose, the
// input is adjusted before the parser judges it, and only there:
//
// - Bytes that are not UTF-8, inside a string: the scanner passes them on
//   (the writer shows each as \ufffd, a table keeps the rest of the record);
//   the parser refuses them. The parser is given U+FFFD for each. Outside a
//   string such a byte is wrong for both, and so is U+FFFD.
// - An escaped UTF-16 surrogate without its partner ("\ud800" alone, as a
//   platform answers for a text cut between the halves of a pair): the
//   scanner accepts it and Unquote gives U+FFFD; the parser refuses it. The
//   parser is given \ufffd for it.
// - A number beyond the range of a double (1e400): the grammar allows it and
//   whoever reads the value judges its range; the parser refuses it. The
//   parser is given 0 for it.
// - A byte order mark before the text: the parser skips it, the scanner
//   refuses it (a JSON text has none). Such input must be refused.
// - A NUL byte outside a string: the parser takes it for the end of the
//   text (so "1\0x" would be JSON), the scanner for a wrong character. The
//   parser is given another control character there, wrong for both.
// - Nesting deeper than kMaxDepth: the parser has no limit, the scanner
//   refuses it, saying so (too_deep). The depth is counted here.
//
// Duplicate member names are accepted by both; in the values compared the
// last one counts, as it does for the program's readers. Big integers are
// compared as the parser reads them (beyond 64 bits, as doubles).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/cli/json/scanner.h"

namespace {

using vrn::json::Scanner;
using vrn::json::Token;
using vrn::json::TokenKind;

[[noreturn]] void Broken(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "scanner_fuzz: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence at text[i] (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return length;
}

// The text with each byte that is not UTF-8 made U+FFFD.
std::string WellFormed(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The code unit of a \uXXXX escape at text[i], or -1 when there is none.
long EscapedUnit(std::string_view text, size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  for (size_t k = 2; k < 6; ++k) {
    if (!IsHex(text[i + k])) return -1;
  }
  return std::strtol(std::string(text.substr(i + 2, 4)).c_str(), nullptr, 16);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole text is one number of the JSON grammar.
bool IsNumber(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// A number as the parser is given it: 0 for one beyond the range of a double.
std::string_view InRange(std::string_view number) {
  if (IsNumber(number) && std::isinf(std::strtod(std::string(number).c_str(), nullptr))) return "0";
  return number;
}

bool IsNumberByte(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// What the parser is given (see the top of the file), and the deepest
// nesting of the text. Strings are found as any JSON reader finds them, so
// up to the first fault of the text both readers see the same strings.
struct Adjusted {
  std::string text;
  size_t depth = 0;
};

Adjusted Adjust(std::string_view input) {
  Adjusted adjusted;
  std::string& out = adjusted.text;
  size_t depth = 0;
  bool in_string = false;
  size_t i = 0;
  while (i < input.size()) {
    const char c = input[i];
    if (in_string && c == '\\') {
      const long unit = EscapedUnit(input, i);
      if (unit >= 0xD800 && unit < 0xDC00) {
        const long low = EscapedUnit(input, i + 6);
        if (low >= 0xDC00 && low < 0xE000) {
          out.append(input.substr(i, 12));
          i += 12;
        } else {
          out += "\\ufffd";
          i += 6;
        }
      } else if (unit >= 0xDC00 && unit < 0xE000) {
        out += "\\ufffd";
        i += 6;
      } else if (unit >= 0) {
        out.append(input.substr(i, 6));
        i += 6;
      } else {
        // Any other escape is two bytes; a wrong one is wrong for both.
        out += c;
        ++i;
        if (i < input.size() && static_cast<unsigned char>(input[i]) < 0x80) out += input[i++];
      }
      continue;
    }
    if (!in_string && (c == '-' || IsDigit(c))) {
      size_t end = i;
      while (end < input.size() && IsNumberByte(input[end])) ++end;
      out += InRange(input.substr(i, end - i));
      i = end;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      const size_t length = Utf8Length(input, i);
      out += length == 0 ? kReplacement : input.substr(i, length);
      i += length == 0 ? 1 : length;
      continue;
    }
    if (!in_string && c == '\0') {
      out += '\x01';
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = !in_string;
    } else if (!in_string && (c == '[' || c == '{')) {
      if (++depth > adjusted.depth) adjusted.depth = depth;
    } else if (!in_string && (c == ']' || c == '}') && depth > 0) {
      --depth;
    }
    out += c;
    ++i;
  }
  return adjusted;
}

// The value the scanner's tokens describe, built as the parser builds one:
// a later member of the same name replaces an earlier one. Strings are
// compared as the parser was given them (WellFormed).
nlohmann::json ValueOfTokens(std::string_view input) {
  Scanner scanner(input);
  nlohmann::json root;
  std::vector<nlohmann::json*> open;
  std::string key;
  const auto place = [&](nlohmann::json value) -> nlohmann::json* {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    nlohmann::json& container = *open.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    nlohmann::json& member = container[key];
    member = std::move(value);
    return &member;
  };
  for (;;) {
    const Token token = scanner.Next();
    switch (token.kind) {
      case TokenKind::kBeginObject: open.push_back(place(nlohmann::json::object())); break;
      case TokenKind::kBeginArray: open.push_back(place(nlohmann::json::array())); break;
      case TokenKind::kEndObject:
      case TokenKind::kEndArray: open.pop_back(); break;
      case TokenKind::kKey: key = WellFormed(vrn::json::Unquote(token.text)); break;
      case TokenKind::kString: place(WellFormed(vrn::json::Unquote(token.text))); break;
      case TokenKind::kNumber: {
        const std::string_view number = InRange(token.text);
        nlohmann::json value = nlohmann::json::parse(number.begin(), number.end(), nullptr, false);
        if (value.is_discarded()) Broken("number token that is no number:", token.text);
        place(std::move(value));
        break;
      }
      case TokenKind::kLiteral:
        if (token.text == "null") {
          place(nullptr);
        } else if (token.text == "true" || token.text == "false") {
          place(token.text == "true");
        } else {
          Broken("literal token that is no literal:", token.text);
        }
        break;
      case TokenKind::kColon:
      case TokenKind::kComma: break;
      case TokenKind::kEnd: return root;
      case TokenKind::kInvalid: Broken("the accepted text fails the second time:", scanner.error());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  Scanner scanner(input);
  Token token = scanner.Next();
  while (token.kind != TokenKind::kEnd && token.kind != TokenKind::kInvalid) token = scanner.Next();
  const bool accepted = token.kind == TokenKind::kEnd;
  if (scanner.Next().kind != token.kind) Broken("the scanner does not stay ended");
  if (accepted != vrn::json::Valid(input)) Broken("Valid disagrees with the scanner");
  if (!accepted && scanner.error().empty()) Broken("refused without a reason");

  const Adjusted adjusted = Adjust(input);
  const nlohmann::json parsed = nlohmann::json::parse(adjusted.text.begin(), adjusted.text.end(), nullptr, false);
  const bool parser_accepts = !parsed.is_discarded() && !input.starts_with("\xEF\xBB\xBF");
  const bool within_depth = adjusted.depth <= vrn::json::kMaxDepth;

  if (accepted && !parser_accepts) Broken("accepted text that is not JSON");
  if (accepted && !within_depth) Broken("accepted text nested deeper than the limit");
  if (!accepted && parser_accepts && within_depth) Broken("refused JSON:", scanner.error());
  if (!accepted && parser_accepts && !scanner.too_deep())
    Broken("refused deep JSON for another reason:", scanner.error());
  if (scanner.too_deep() && within_depth) Broken("refused as too deep within the limit");

  if (accepted && ValueOfTokens(input) != parsed) Broken("the tokens give another value than the parser reads");
  return 0;
}
