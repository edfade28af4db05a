#include "pkg/cli/json/reindent.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/json/scanner.h"

namespace vrn::json {
namespace {

// What Reindent wrote, or nothing when it failed; a failure must write nothing.
std::optional<std::string> Indented(std::string_view text) {
  std::ostringstream out;
  Status status = Reindent(text, out);
  if (!status) {
    EXPECT_EQ(out.str(), "") << text;
    return std::nullopt;
  }
  return out.str();
}

TEST(Reindent, LaysOutValidJson) {
  struct Case {
    std::string name;
    std::string input;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"scalar number", "42", "42"},
      {"scalar string", R"("x")", R"("x")"},
      {"literals", "[true,false,null]", "[\n  true,\n  false,\n  null\n]"},
      {"blanks around the value are dropped", " \t\r\n{\"a\" : 1 }\n\n", "{\n  \"a\": 1\n}"},
      {"empty containers", R"({"o":{ },"a":[ ],"e":{}})",
       "{\n  \"o\": {},\n  \"a\": [],\n  \"e\": {}\n}"},
      {"top-level empty object", "{}", "{}"},
      {"top-level empty array", " [ ] ", "[]"},
      {"nested, order kept", R"({"z":1,"a":{"list":[1,{"k":[]},[2,3]]},"m":"v"})",
       "{\n"
       "  \"z\": 1,\n"
       "  \"a\": {\n"
       "    \"list\": [\n"
       "      1,\n"
       "      {\n"
       "        \"k\": []\n"
       "      },\n"
       "      [\n"
       "        2,\n"
       "        3\n"
       "      ]\n"
       "    ]\n"
       "  },\n"
       "  \"m\": \"v\"\n"
       "}"},
      {"number texts verbatim", "[12345678901234567890,1.0e+30,-0.0,1E-7,0]",
       "[\n  12345678901234567890,\n  1.0e+30,\n  -0.0,\n  1E-7,\n  0\n]"},
      {"string contents verbatim", R"({"s\u00e9":"a\"b\\c\/\n\ud83d\ude00 <&> é"})",
       "{\n  \"s\\u00e9\": \"a\\\"b\\\\c\\/\\n\\ud83d\\ude00 <&> é\"\n}"},
      {"blanks inside strings kept", R"(["a , b : { }"])", "[\n  \"a , b : { }\"\n]"},
      {"graphql error body", R"({"data":null,"errors":[{"message":"boom"}]})",
       "{\n  \"data\": null,\n  \"errors\": [\n    {\n      \"message\": \"boom\"\n    }\n  ]\n}"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> got = Indented(c.input);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.want) << c.name;
  }
}

TEST(Reindent, RefusesInvalidJson) {
  const std::vector<std::string> inputs = {
      "",
      "   ",
      "<html><body>Bad Gateway</body></html>",
      R"({"a":1} trailing)",
      R"({"a":1}{"b":2})",
      R"({"a":1,})",
      R"([1,])",
      R"({"a" 1})",
      R"({a:1})",
      R"({"a":1)",
      "[1 2]",
      "01",
      "1.",
      "-",
      ".5",
      "1e",
      "+1",
      "tru",
      "nul",
      "True",
      R"("unterminated)",
      "\"raw\ncontrol\"",
      R"("bad escape \x")",
      R"("short \u12")",
      "NaN",
      "'single'",
  };
  for (const auto& input : inputs) {
    EXPECT_FALSE(Indented(input).has_value()) << input;
  }
}

TEST(Reindent, RefusesNestingDeeperThanTheLimitBeforeWriting) {
  struct Case {
    std::string name;
    std::string input;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"at the limit", std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']'), false},
      {"past the limit", std::string(kMaxDepth + 1, '[') + std::string(kMaxDepth + 1, ']'), true},
      {"past the limit after valid members",
       R"({"data":{"ok":1},"x":)" + std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']') + "}",
       true},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    Status status = Reindent(c.input, out);
    EXPECT_EQ(!status, c.refused) << c.name;
    if (!c.refused) continue;
    EXPECT_EQ(status.error().message(), "JSON nested deeper than 1000 levels") << c.name;
    EXPECT_TRUE(status.error().Is(kTooDeep)) << c.name;
    EXPECT_EQ(out.str(), "") << c.name;
  }
  std::ostringstream out;
  Status syntax = Reindent("<html>", out);
  ASSERT_FALSE(syntax);
  EXPECT_FALSE(syntax.error().Is(kTooDeep));
}

// Counts what it is given and keeps none of it.
class CountingSink : public std::streambuf {
 public:
  size_t total = 0;
  size_t largest = 0;  // the most bytes handed over in one call

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) Take(1);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    Take(static_cast<size_t>(n));
    return n;
  }

 private:
  void Take(size_t n) {
    total += n;
    largest = std::max(largest, n);
  }
};

TEST(Reindent, WritesALayoutFarLargerThanItsTextAsItGoes) {
  // Each element nests as deep as allowed: a 4 MB text whose layout takes
  // gigabytes, which must never be held whole.
  const std::string chain = std::string(kMaxDepth - 1, '[') + std::string(kMaxDepth - 1, ']');
  std::string text = "[";
  for (int i = 0; i < 1000; ++i) text += (i ? "," : "") + chain;
  text += "]";
  CountingSink sink;
  std::ostream out(&sink);
  ASSERT_TRUE(Reindent(text, out));
  EXPECT_GT(sink.total, size_t{1} << 30);
  EXPECT_LE(sink.largest, 2 * kMaxDepth);
}

}  // namespace
}  // namespace vrn::json
