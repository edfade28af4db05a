#pragma once

// Reading JSON text value by value over the Scanner: separators are left
// out, nesting is counted, and a value can be skipped as a whole. A reader
// that met text which is not JSON stays failed: every later call gives the
// same error, so a caller deep inside a value may stop reading, and whoever
// reads on afterwards meets the failure.

#include <cstddef>
#include <string_view>

#include "pkg/cli/error/error.h"
#include "pkg/cli/json/scanner.h"

namespace vrn::json {

// The JSON type of the value that starts with `token`, as the decoders name
// it: "object", "array", "string", "number", "bool" or "null".
std::string_view TypeName(const Token& token);

// Whether a member name token (kKey) names `name`, escapes resolved.
bool KeyIs(const Token& key, std::string_view name);

// Whether the token is the literal null.
inline bool IsNull(const Token& token) { return token.kind == TokenKind::kLiteral && token.text == "null"; }

// Whether the token opens an object or an array.
inline bool Opens(const Token& token) {
  return token.kind == TokenKind::kBeginObject || token.kind == TokenKind::kBeginArray;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : scanner_(text) {}

  // The next token that is not a comma or colon.
  Result<Token> Next();

  // Reads the rest of the value that starts with `first` and gives its text.
  Result<std::string_view> Skip(const Token& first);

  // Reads on until `depth` containers are open (the depth at some earlier
  // point of the same value): the rest of what was left half read.
  Status SkipTo(size_t depth);

  // How many objects and arrays are open.
  size_t depth() const { return depth_; }

  // Calls on_member(key, value) with each member's name token and the first
  // token of its value, once the object's '{' has been read; on_member
  // reads the value whole. Stops at the first failure either gives.
  template <class OnMember>
  Status ForEachMember(OnMember on_member) {
    for (;;) {
      Result<Token> key = Next();
      if (!key) return Fail(key.error());
      if (key->kind == TokenKind::kEndObject) return {};
      // Only a caller that stopped inside a value can get here otherwise.
      if (key->kind != TokenKind::kKey) return Fail("expected an object member, got {}", TypeName(*key));
      Result<Token> value = Next();
      if (!value) return Fail(value.error());
      if (Status read = on_member(*key, *value); !read) return read;
    }
  }

 private:
  Scanner scanner_;
  size_t depth_ = 0;
};

}  // namespace vrn::json
