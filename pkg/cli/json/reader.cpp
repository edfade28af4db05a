#include "pkg/cli/json/reader.h"

namespace vrn::json {

Result<Token> Reader::Next() {
  Token token = scanner_.Next();
  while (token.kind == TokenKind::kComma || token.kind == TokenKind::kColon) token = scanner_.Next();
  switch (token.kind) {
    case TokenKind::kInvalid: return Fail(scanner_.error());
    case TokenKind::kBeginObject:
    case TokenKind::kBeginArray: ++depth_; break;
    case TokenKind::kEndObject:
    case TokenKind::kEndArray: --depth_; break;
    default: break;
  }
  return token;
}

Result<std::string_view> Reader::Skip(const Token& first) {
  if (!Opens(first)) return first.text;
  const size_t outside = depth_ - 1;
  Token last = first;
  while (depth_ > outside) {
    Result<Token> token = Next();
    if (!token) return Fail(token.error());
    last = *token;
  }
  const char* begin = first.text.data();
  return std::string_view(begin, static_cast<size_t>(last.text.data() + 1 - begin));
}

Status Reader::SkipTo(size_t depth) {
  while (depth_ > depth) {
    Result<Token> token = Next();
    if (!token) return Fail(token.error());
  }
  return {};
}

bool KeyIs(const Token& key, std::string_view name) {
  std::string_view text = key.text.substr(1, key.text.size() - 2);
  if (text.find('\\') == std::string_view::npos) return text == name;
  return Unquote(key.text) == name;
}

std::string_view TypeName(const Token& token) {
  switch (token.kind) {
    case TokenKind::kBeginObject: return "object";
    case TokenKind::kBeginArray: return "array";
    case TokenKind::kString: return "string";
    case TokenKind::kNumber: return "number";
    case TokenKind::kLiteral: return token.text == "null" ? "null" : "bool";
    default: return "token";
  }
}

}  // namespace vrn::json
