#include "pkg/cli/json/scanner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::json {
namespace {

TEST(Scanner, GivesTokensAsViewsOfTheInput) {
  const std::string input = R"( {"k": [1.5e3, "s", null]} )";
  Scanner scanner(input);
  std::vector<std::pair<TokenKind, std::string>> got;
  for (Token t = scanner.Next(); t.kind != TokenKind::kEnd; t = scanner.Next()) {
    ASSERT_NE(t.kind, TokenKind::kInvalid) << scanner.error();
    got.emplace_back(t.kind, std::string(t.text));
  }
  const std::vector<std::pair<TokenKind, std::string>> want = {
      {TokenKind::kBeginObject, "{"}, {TokenKind::kKey, "\"k\""},    {TokenKind::kColon, ":"},
      {TokenKind::kBeginArray, "["},  {TokenKind::kNumber, "1.5e3"}, {TokenKind::kComma, ","},
      {TokenKind::kString, "\"s\""},  {TokenKind::kComma, ","},      {TokenKind::kLiteral, "null"},
      {TokenKind::kEndArray, "]"},    {TokenKind::kEndObject, "}"},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(scanner.Next().kind, TokenKind::kEnd);
}

TEST(Scanner, ExplainsWhyTextIsNotJson) {
  struct Case {
    std::string input;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"", "unexpected end of JSON input"},
      {"<html>", "invalid character '<' looking for beginning of value"},
      {"{} x", "invalid character 'x' after top-level value"},
      {"{1:2}", "invalid character '1' looking for beginning of object key string"},
      {R"({"a" 1})", "invalid character '1' after object key"},
      {R"({"a":1]})", "invalid character ']' after object key:value pair"},
      {"[1}", "invalid character '}' after array element"},
      {"-x", "invalid character 'x' in numeric literal"},
      {"tx", "invalid character 'x' in literal true (expecting 'r')"},
      {"\"a\tb\"", "invalid character '\\t' in string literal"},
      {R"("\q")", "invalid character 'q' in string escape code"},
      {"[1,", "unexpected end of JSON input"},
  };
  for (const auto& c : cases) {
    Scanner scanner(c.input);
    Token t = scanner.Next();
    while (t.kind != TokenKind::kInvalid && t.kind != TokenKind::kEnd) t = scanner.Next();
    EXPECT_EQ(t.kind, TokenKind::kInvalid) << c.input;
    EXPECT_EQ(scanner.error(), c.want) << c.input;
  }
}

TEST(Valid, AcceptsOneValueWithBlanks) {
  EXPECT_TRUE(Valid(" 10 "));
  EXPECT_TRUE(Valid(R"("10")"));
  EXPECT_TRUE(Valid("[1,2]"));
  EXPECT_FALSE(Valid("Test"));
  EXPECT_FALSE(Valid(""));
  EXPECT_FALSE(Valid("1 2"));
}

// `depth` containers, each the only member or element of the one around it.
std::string Nested(size_t depth, bool objects) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += objects ? R"({"k":)" : "[";
  text += "0";
  for (size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
  return text;
}

TEST(Scanner, RefusesNestingDeeperThanTheLimit) {
  struct Case {
    std::string name;
    std::string input;
    bool too_deep;
  };
  const std::string deepest_array = Nested(kMaxDepth - 1, false);
  const std::vector<Case> cases = {
      {"arrays at the limit", Nested(kMaxDepth, false), false},
      {"arrays past the limit", Nested(kMaxDepth + 1, false), true},
      {"objects at the limit", Nested(kMaxDepth, true), false},
      {"objects past the limit", Nested(kMaxDepth + 1, true), true},
      {"mixed at the limit", "{\"k\":" + deepest_array + "}", false},
      {"mixed past the limit", "[{\"k\":" + deepest_array + "}]", true},
      {"closed containers give their depth back", "[" + deepest_array + "," + deepest_array + "]",
       false},
      {"a million deep, unclosed", std::string(1000000, '['), true},
  };
  for (const auto& c : cases) {
    Scanner scanner(c.input);
    Token t = scanner.Next();
    while (t.kind != TokenKind::kInvalid && t.kind != TokenKind::kEnd) t = scanner.Next();
    EXPECT_EQ(t.kind, c.too_deep ? TokenKind::kInvalid : TokenKind::kEnd) << c.name;
    EXPECT_EQ(scanner.too_deep(), c.too_deep) << c.name;
    EXPECT_EQ(scanner.error(), c.too_deep ? "JSON nested deeper than 1000 levels" : "") << c.name;
  }
}

TEST(Unquote, ResolvesEscapes) {
  struct Case {
    std::string token;
    std::string want;
  };
  const std::vector<Case> cases = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("q\" b\\ s\/ \b\f\n\r\t")", "q\" b\\ s/ \b\f\n\r\t"},
      {R"("\u00e9\u20ac")", "\u00e9\u20ac"},
      {R"("\ud83d\ude00")", "\U0001F600"},
      {R"("\ud83d x")", "\uFFFD x"},
      {R"("\ude00")", "\uFFFD"},
      {R"("\ud83d\u0041")", "\uFFFDA"},
      {R"("\ud83d")", "\uFFFD"},
      {"\"raw \xc3\xa9\"", "raw \xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unquote(c.token), c.want) << c.token;
}

}  // namespace
}  // namespace vrn::json
