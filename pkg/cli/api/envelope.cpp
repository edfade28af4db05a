#include "pkg/cli/api/envelope.h"

#include <fmt/format.h>

#include "pkg/cli/json/scanner.h"

namespace vrn::api {
namespace {

using json::Scanner;
using json::Token;
using json::TokenKind;

std::string_view Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kBeginObject: return "object";
    case TokenKind::kBeginArray: return "array";
    case TokenKind::kString: return "string";
    case TokenKind::kNumber: return "number";
    case TokenKind::kLiteral: return token.text == "null" ? "null" : "boolean";
    default: return "token";
  }
}

bool IsNull(const Token& token) {
  return token.kind == TokenKind::kLiteral && token.text == "null";
}

// Walks the envelope token by token, so that `data` can be handed back as
// the very text the server sent.
class EnvelopeReader {
 public:
  explicit EnvelopeReader(std::string_view body) : scanner_(body) {}

  Result<Envelope> Read() {
    Envelope envelope;
    Result<Token> first = Next();
    if (!first) return Fail(first.error());
    if (!IsNull(*first)) {
      if (first->kind != TokenKind::kBeginObject) {
        return Mismatch(*first, "an object", "the response");
      }
      auto read = ReadMembers([&](const std::string& name, const Token& value) -> Status {
        if (name == "data") {
          Result<std::string_view> text = SkipValue(value);
          if (!text) return Fail(text.error());
          envelope.data = *text;
          return {};
        }
        if (name == "errors") {
          Result<std::vector<std::string>> messages = ReadErrors(value);
          if (!messages) return Fail(messages.error());
          envelope.error_messages = std::move(*messages);
          return {};
        }
        Result<std::string_view> skipped = SkipValue(value);
        if (!skipped) return Fail(skipped.error());
        return {};
      });
      if (!read) return Fail(read.error());
    }
    Result<Token> end = Next();
    if (!end) return Fail(end.error());
    return envelope;
  }

 private:
  // The next token that is not a separator.
  Result<Token> Next() {
    Token token = scanner_.Next();
    while (token.kind == TokenKind::kComma || token.kind == TokenKind::kColon) {
      token = scanner_.Next();
    }
    if (token.kind == TokenKind::kInvalid) return Fail(scanner_.error());
    return token;
  }

  // Calls on_member with each member's name and the first token of its
  // value, once the object's '{' has been read; on_member reads the value.
  template <class OnMember>
  Status ReadMembers(OnMember on_member) {
    for (;;) {
      Result<Token> key = Next();
      if (!key) return Fail(key.error());
      if (key->kind == TokenKind::kEndObject) return {};
      Result<Token> value = Next();
      if (!value) return Fail(value.error());
      Status read = on_member(json::Unquote(key->text), *value);
      if (!read) return read;
    }
  }

  // The text of the value that starts with `first`, read to its end.
  Result<std::string_view> SkipValue(const Token& first) {
    if (first.kind != TokenKind::kBeginObject && first.kind != TokenKind::kBeginArray) {
      return first.text;
    }
    size_t depth = 1;
    Token last = first;
    while (depth > 0) {
      Result<Token> token = Next();
      if (!token) return Fail(token.error());
      if (token->kind == TokenKind::kBeginObject || token->kind == TokenKind::kBeginArray) ++depth;
      if (token->kind == TokenKind::kEndObject || token->kind == TokenKind::kEndArray) --depth;
      last = *token;
    }
    const char* begin = first.text.data();
    return std::string_view(begin, static_cast<size_t>(last.text.data() + 1 - begin));
  }

  Result<std::vector<std::string>> ReadErrors(const Token& first) {
    std::vector<std::string> messages;
    if (IsNull(first)) return messages;
    if (first.kind != TokenKind::kBeginArray) return Mismatch(first, "an array", "\"errors\"");
    for (;;) {
      Result<Token> entry = Next();
      if (!entry) return Fail(entry.error());
      if (entry->kind == TokenKind::kEndArray) return messages;
      std::string message;
      if (entry->kind == TokenKind::kBeginObject) {
        auto read = ReadMembers([&](const std::string& name, const Token& value) -> Status {
          if (name != "message") {
            Result<std::string_view> skipped = SkipValue(value);
            if (!skipped) return Fail(skipped.error());
            return {};
          }
          if (value.kind == TokenKind::kString) {
            message = json::Unquote(value.text);
          } else if (!IsNull(value)) {
            return Mismatch(value, "a string", "\"message\"");
          }
          return {};
        });
        if (!read) return Fail(read.error());
      } else if (!IsNull(*entry)) {
        return Mismatch(*entry, "an object", "an entry of \"errors\"");
      }
      messages.push_back(std::move(message));
    }
  }

  static std::unexpected<Error> Mismatch(const Token& token, std::string_view expected,
                                         std::string_view where) {
    return Fail("expected {} for {}, got {}", expected, where, Describe(token));
  }

  Scanner scanner_;
};

}  // namespace

Result<Envelope> ParseEnvelope(std::string_view body) { return EnvelopeReader(body).Read(); }

Status CheckErrors(const Envelope& envelope) {
  if (envelope.error_messages.empty()) return {};
  return Fail("GraphQL error: {}", fmt::join(envelope.error_messages, "; "));
}

}  // namespace vrn::api
