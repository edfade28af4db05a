#include "pkg/cli/json/scanner.h"

#include <cstdint>

#include <fmt/format.h>

namespace vrn::json {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The byte as it appears in an error message: 'x', '\n', '\x01'.
std::string QuoteChar(char c) {
  switch (c) {
    case '\n': return "'\\n'";
    case '\r': return "'\\r'";
    case '\t': return "'\\t'";
    case '\'': return "'\\''";
    default: break;
  }
  auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte >= 0x7f) return fmt::format("'\\x{:02x}'", byte);
  return fmt::format("'{}'", c);
}

}  // namespace

Token Scanner::Next() {
  if (done_) return Token{final_kind_, {}};
  while (pos_ < input_.size() && IsBlank(input_[pos_])) ++pos_;
  if (pos_ == input_.size()) {
    if (expect_ != Expect::kNothing) return Fail("unexpected end of JSON input");
    done_ = true;
    return Token{TokenKind::kEnd, {}};
  }
  const char c = input_[pos_];
  switch (expect_) {
    case Expect::kValueOrEndArray:
      if (c == ']') return CloseContainer(TokenKind::kEndArray);
      return ScanValue();
    case Expect::kValue: return ScanValue();
    case Expect::kKeyOrEndObject:
      if (c == '}') return CloseContainer(TokenKind::kEndObject);
      [[fallthrough]];
    case Expect::kKey:
      if (c == '"') {
        Token key = ScanString(TokenKind::kKey);
        if (key.kind == TokenKind::kKey) expect_ = Expect::kColon;
        return key;
      }
      return FailAt(pos_, "looking for beginning of object key string");
    case Expect::kColon:
      if (c == ':') {
        expect_ = Expect::kValue;
        return Emit(TokenKind::kColon, 1);
      }
      return FailAt(pos_, "after object key");
    case Expect::kCommaOrEnd:
      if (in_object_.back()) {
        if (c == ',') {
          expect_ = Expect::kKey;
          return Emit(TokenKind::kComma, 1);
        }
        if (c == '}') return CloseContainer(TokenKind::kEndObject);
        return FailAt(pos_, "after object key:value pair");
      }
      if (c == ',') {
        expect_ = Expect::kValue;
        return Emit(TokenKind::kComma, 1);
      }
      if (c == ']') return CloseContainer(TokenKind::kEndArray);
      return FailAt(pos_, "after array element");
    case Expect::kNothing: return FailAt(pos_, "after top-level value");
  }
  return Fail("unreachable scanner state");
}

Token Scanner::ScanValue() {
  const char c = input_[pos_];
  if (c == '{' || c == '[') {
    if (in_object_.size() == kMaxDepth) {
      too_deep_ = true;
      return Fail(fmt::format("JSON nested deeper than {} levels", kMaxDepth));
    }
    in_object_.push_back(c == '{');
    expect_ = c == '{' ? Expect::kKeyOrEndObject : Expect::kValueOrEndArray;
    return Emit(c == '{' ? TokenKind::kBeginObject : TokenKind::kBeginArray, 1);
  }
  Token token;
  if (c == '"') {
    token = ScanString(TokenKind::kString);
  } else if (c == '-' || IsDigit(c)) {
    token = ScanNumber();
  } else if (c == 't' || c == 'f' || c == 'n') {
    token = ScanLiteral();
  } else {
    return FailAt(pos_, "looking for beginning of value");
  }
  if (token.kind != TokenKind::kInvalid) AfterValue();
  return token;
}

Token Scanner::ScanString(TokenKind kind) {
  size_t i = pos_ + 1;
  while (i < input_.size()) {
    const char c = input_[i];
    if (c == '"') return Emit(kind, i + 1 - pos_);
    if (static_cast<unsigned char>(c) < 0x20) return FailAt(i, "in string literal");
    if (c != '\\') {
      ++i;
      continue;
    }
    ++i;
    if (i == input_.size()) break;
    const char escape = input_[i];
    if (escape == 'u') {
      for (size_t k = 1; k <= 4; ++k) {
        if (i + k == input_.size()) return Fail("unexpected end of JSON input");
        if (!IsHex(input_[i + k])) return FailAt(i + k, "in \\u hexadecimal character escape");
      }
      i += 5;
    } else if (std::string_view("\"\\/bfnrt").find(escape) != std::string_view::npos) {
      ++i;
    } else {
      return FailAt(i, "in string escape code");
    }
  }
  return Fail("unexpected end of JSON input");
}

Token Scanner::ScanNumber() {
  size_t i = pos_;
  auto digits = [&] {
    const size_t start = i;
    while (i < input_.size() && IsDigit(input_[i])) ++i;
    return i > start;
  };
  if (input_[i] == '-') ++i;
  if (i < input_.size() && input_[i] == '0') {
    ++i;
  } else if (!digits()) {
    return FailAt(i, "in numeric literal");
  }
  if (i < input_.size() && input_[i] == '.') {
    ++i;
    if (!digits()) return FailAt(i, "after decimal point in numeric literal");
  }
  if (i < input_.size() && (input_[i] == 'e' || input_[i] == 'E')) {
    ++i;
    if (i < input_.size() && (input_[i] == '+' || input_[i] == '-')) ++i;
    if (!digits()) return FailAt(i, "in exponent of numeric literal");
  }
  return Emit(TokenKind::kNumber, i - pos_);
}

Token Scanner::ScanLiteral() {
  std::string_view word;
  for (std::string_view candidate : {"true", "false", "null"}) {
    if (candidate[0] == input_[pos_]) word = candidate;
  }
  for (size_t k = 1; k < word.size(); ++k) {
    if (pos_ + k == input_.size()) return Fail("unexpected end of JSON input");
    if (input_[pos_ + k] != word[k]) {
      return FailAt(pos_ + k, fmt::format("in literal {} (expecting '{}')", word, word[k]));
    }
  }
  return Emit(TokenKind::kLiteral, word.size());
}

Token Scanner::CloseContainer(TokenKind kind) {
  in_object_.pop_back();
  AfterValue();
  return Emit(kind, 1);
}

void Scanner::AfterValue() {
  expect_ = in_object_.empty() ? Expect::kNothing : Expect::kCommaOrEnd;
}

Token Scanner::Emit(TokenKind kind, size_t length) {
  Token token{kind, input_.substr(pos_, length)};
  pos_ += length;
  return token;
}

Token Scanner::Fail(std::string message) {
  error_ = std::move(message);
  done_ = true;
  final_kind_ = TokenKind::kInvalid;
  return Token{TokenKind::kInvalid, {}};
}

Token Scanner::FailAt(size_t offset, std::string_view context) {
  if (offset >= input_.size()) return Fail("unexpected end of JSON input");
  return Fail(fmt::format("invalid character {} {}", QuoteChar(input_[offset]), context));
}

bool Valid(std::string_view text) {
  Scanner scanner(text);
  for (;;) {
    TokenKind kind = scanner.Next().kind;
    if (kind == TokenKind::kEnd) return true;
    if (kind == TokenKind::kInvalid) return false;
  }
}

namespace {

void AppendUtf8(std::string& out, uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xc0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xe0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  }
}

uint32_t Hex4(std::string_view text) {
  uint32_t value = 0;
  for (char c : text.substr(0, 4)) {
    value <<= 4;
    if (IsDigit(c)) {
      value |= static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<uint32_t>(c - 'a' + 10);
    } else {
      value |= static_cast<uint32_t>(c - 'A' + 10);
    }
  }
  return value;
}

}  // namespace

std::string Unquote(std::string_view token) {
  constexpr uint32_t kReplacement = 0xfffd;
  std::string_view body = token.substr(1, token.size() - 2);
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') {
      out += body[i];
      continue;
    }
    const char escape = body[++i];
    switch (escape) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        uint32_t unit = Hex4(body.substr(i + 1));
        i += 4;
        if (unit >= 0xd800 && unit < 0xdc00) {
          // A high surrogate counts only together with the low one after it.
          if (i + 6 < body.size() && body.substr(i + 1, 2) == "\\u") {
            uint32_t low = Hex4(body.substr(i + 3));
            if (low >= 0xdc00 && low < 0xe000) {
              AppendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
              i += 6;
              break;
            }
          }
          unit = kReplacement;
        } else if (unit >= 0xdc00 && unit < 0xe000) {
          unit = kReplacement;
        }
        AppendUtf8(out, unit);
        break;
      }
      default: out += escape; break;  // \" \\ and \/
    }
  }
  return out;
}

}  // namespace vrn::json
