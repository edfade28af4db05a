#pragma once

// A checking tokenizer for JSON text. It walks the text once, without
// building values, and hands out every token as a view of the input, so a
// caller can copy numbers, strings and whole values exactly as they were
// written. The grammar is checked as it goes: after the one top-level value
// only blanks may follow, and anything else ends the walk with an error.
// Nesting is tracked on the heap, so deep input cannot exhaust the stack,
// and it is bounded (kMaxDepth): every answer goes through this scanner, and
// a layout of deep text grows with the square of its depth, so a small
// answer could otherwise cost gigabytes further on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrn::json {

// The most objects and arrays the scanner lets be open at once.
inline constexpr size_t kMaxDepth = 1000;

enum class TokenKind {
  kBeginObject,  // {
  kEndObject,    // }
  kBeginArray,   // [
  kEndArray,     // ]
  kColon,        // : between a member's name and its value
  kComma,        // , between members or elements
  kKey,          // a member name, quotes included
  kString,       // a string value, quotes included
  kNumber,
  kLiteral,  // true, false or null
  kEnd,      // the top-level value is complete and only blanks followed
  kInvalid,  // the text is not JSON; see Scanner::error()
};

struct Token {
  TokenKind kind;
  std::string_view text;  // the token's bytes in the input; empty for kEnd and kInvalid
};

class Scanner {
 public:
  explicit Scanner(std::string_view input) : input_(input) {}

  // The next token. After kEnd or kInvalid every call gives the same kind.
  Token Next();

  // Why the text is not JSON, for example "invalid character '<' looking for
  // beginning of value" or "unexpected end of JSON input".
  const std::string& error() const { return error_; }
  // Whether the text was refused for nesting deeper than kMaxDepth.
  bool too_deep() const { return too_deep_; }

 private:
  enum class Expect {
    kValue,            // at the start, after ':' and after ',' in an array
    kValueOrEndArray,  // just after '['
    kKeyOrEndObject,   // just after '{'
    kKey,              // after ',' in an object
    kColon,            // after a member name
    kCommaOrEnd,       // after a value inside a container
    kNothing,          // after the top-level value
  };

  Token ScanValue();
  Token ScanString(TokenKind kind);
  Token ScanNumber();
  Token ScanLiteral();
  Token CloseContainer(TokenKind kind);
  Token Emit(TokenKind kind, size_t length);
  Token Fail(std::string message);
  Token FailAt(size_t offset, std::string_view context);
  void AfterValue();

  std::string_view input_;
  size_t pos_ = 0;
  Expect expect_ = Expect::kValue;
  std::vector<bool> in_object_;  // one entry per open container: true for an object
  bool done_ = false;
  bool too_deep_ = false;
  TokenKind final_kind_ = TokenKind::kEnd;
  std::string error_;
};

// Whether the whole text is one JSON value, with blanks allowed around it.
bool Valid(std::string_view text);

// The value of a string token (kKey or kString) that the scanner accepted:
// quotes removed and escapes resolved into UTF-8. An escaped UTF-16
// surrogate that has no partner becomes U+FFFD.
std::string Unquote(std::string_view token);

}  // namespace vrn::json
