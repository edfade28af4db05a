#include "pkg/cli/json/reindent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::json {
namespace {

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
    std::optional<std::string> got = Reindent(c.input);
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
    EXPECT_FALSE(Reindent(input).has_value()) << input;
  }
}

}  // namespace
}  // namespace vrn::json
