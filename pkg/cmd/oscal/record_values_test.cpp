#include "pkg/cmd/oscal/record_values.h"

#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

// The records must be the values nlohmann's parser gives for the same text:
// the documents are made from them either way.
TEST(ParseRecords, GivesWhatParseDataGives) {
  const std::string_view cases[] = {
      "",
      "[]",
      "[\n  {\n    \"id\": \"a\",\n    \"n\": -12,\n    \"big\": 18446744073709551615,\n    \"f\": 2.5e3,\n"
      "    \"ok\": true,\n    \"no\": false,\n    \"none\": null\n  }\n]",
      R"([{"text": "tab\tquote\" slash\/ back\\ \u003cb\u003e \u00e9 \ud83d\ude00 \u2028", "empty": ""}])",
      R"({"z": 1, "a": {"deep": [[{}], [], {"k": [1, 2]}]}, "m": "x"})",
      R"("just a string")",
  };
  for (std::string_view text : cases) {
    auto want = cmdutil::ParseData(text);
    ASSERT_TRUE(want) << text;
    auto got = ParseRecords(text);
    ASSERT_TRUE(got) << text << ": " << got.error().message();
    EXPECT_EQ(*got, *want) << text;
    // Member order and number types are part of what the documents show.
    EXPECT_EQ(got->dump(), want->dump()) << text;
  }
}

TEST(ParseRecords, RefusesWhatIsNotJson) {
  for (std::string_view text : {"[", R"(["\ud83d"])", R"(["\ude00"])", "[1] 2", R"({"a" 1})"}) {
    EXPECT_FALSE(ParseRecords(text)) << text;
  }
}

}  // namespace
}  // namespace vrn::cmd::oscal
