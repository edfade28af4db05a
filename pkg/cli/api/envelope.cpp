#include "pkg/cli/api/envelope.h"

#include <fmt/format.h>

#include "pkg/cli/json/reader.h"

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

// Walks the envelope token by token. The `data` value goes to the data
// reader as it comes, in the same pass.
class EnvelopeReader {
 public:
  EnvelopeReader(std::string_view body, const DataReader& read_data) : reader_(body), read_data_(read_data) {}

  Result<std::vector<std::string>> Read() {
    std::vector<std::string> error_messages;
    Result<Token> first = reader_.Next();
    if (!first) return Fail(first.error());
    if (!json::IsNull(*first)) {
      if (first->kind != TokenKind::kBeginObject) {
        return Mismatch(*first, "an object", "the response");
      }
      auto read = ReadMembers([&](const std::string& name, const Token& value) -> Status {
        if (name == "data") {
          const size_t outside = reader_.depth() - (json::Opens(value) ? 1 : 0);
          read_data_(reader_, value);
          // Whatever the data reader left unread is read here, so that text
          // which is not JSON further on is still found.
          return reader_.SkipTo(outside);
        }
        if (name == "errors") {
          Result<std::vector<std::string>> messages = ReadErrors(value);
          if (!messages) return Fail(messages.error());
          error_messages = std::move(*messages);
          return {};
        }
        Result<std::string_view> skipped = reader_.Skip(value);
        if (!skipped) return Fail(skipped.error());
        return {};
      });
      if (!read) return Fail(read.error());
    }
    Result<Token> end = reader_.Next();
    if (!end) return Fail(end.error());
    return error_messages;
  }

 private:
  // Calls on_member with each member's name and the first token of its
  // value, once the object's '{' has been read; on_member reads the value.
  template <class OnMember>
  Status ReadMembers(OnMember on_member) {
    return reader_.ForEachMember(
        [&](const Token& key, const Token& value) { return on_member(json::Unquote(key.text), value); });
  }

  Result<std::vector<std::string>> ReadErrors(const Token& first) {
    std::vector<std::string> messages;
    if (json::IsNull(first)) return messages;
    if (first.kind != TokenKind::kBeginArray) return Mismatch(first, "an array", "\"errors\"");
    for (;;) {
      Result<Token> entry = reader_.Next();
      if (!entry) return Fail(entry.error());
      if (entry->kind == TokenKind::kEndArray) return messages;
      std::string message;
      if (entry->kind == TokenKind::kBeginObject) {
        auto read = ReadMembers([&](const std::string& name, const Token& value) -> Status {
          if (name != "message") {
            Result<std::string_view> skipped = reader_.Skip(value);
            if (!skipped) return Fail(skipped.error());
            return {};
          }
          if (value.kind == TokenKind::kString) {
            message = json::Unquote(value.text);
          } else if (!json::IsNull(value)) {
            return Mismatch(value, "a string", "\"message\"");
          }
          return {};
        });
        if (!read) return Fail(read.error());
      } else if (!json::IsNull(*entry)) {
        return Mismatch(*entry, "an object", "an entry of \"errors\"");
      }
      messages.push_back(std::move(message));
    }
  }

  static std::unexpected<Error> Mismatch(const Token& token, std::string_view expected,
                                         std::string_view where) {
    return Fail("expected {} for {}, got {}", expected, where, Describe(token));
  }

  json::Reader reader_;
  const DataReader& read_data_;
};

}  // namespace

Result<std::vector<std::string>> ReadEnvelope(std::string_view body, const DataReader& read_data) {
  return EnvelopeReader(body, read_data).Read();
}

Result<Envelope> ParseEnvelope(std::string_view body) {
  Envelope envelope;
  auto errors = ReadEnvelope(body, [&](json::Reader& reader, const Token& first) {
    auto text = reader.Skip(first);
    if (text) envelope.data = *text;
  });
  if (!errors) return Fail(errors.error());
  envelope.error_messages = std::move(*errors);
  return envelope;
}

Status CheckErrors(const Envelope& envelope) { return CheckErrors(envelope.error_messages); }

Status CheckErrors(const std::vector<std::string>& error_messages) {
  if (error_messages.empty()) return {};
  return Fail("GraphQL error: {}", fmt::join(error_messages, "; "));
}

}  // namespace vrn::api
