#include "pkg/cli/jq/filter.h"

#include <gtest/gtest.h>

namespace vrn::jq {
namespace {

TEST(Filter, PrintsStringsRawAndOtherValuesCompact) {
  const struct {
    std::string expression, input, want;
  } cases[] = {
      {".", R"({"a": [1, 2.5, "x"]})", "{\"a\":[1,2.5,\"x\"]}\n"},
      {".[].id", R"([{"id": "r1"}, {"id": "r\n2"}])", "r1\nr\n2\n"},
      {".[] | .n", R"([{"n": 1}, {"n": null}, {"n": true}])", "1\nnull\ntrue\n"},
      {"empty", "[1]", ""},
      {".name", R"({"name": "caf\u00e9 \u001b"})", "caf\xc3\xa9 \x1b\n"},
  };
  for (const auto& c : cases) {
    auto filter = Filter::Compile(c.expression);
    ASSERT_TRUE(filter.has_value()) << filter.error().message();
    auto out = filter->Apply(c.input);
    ASSERT_TRUE(out.has_value()) << out.error().message();
    EXPECT_EQ(*out, c.want) << c.expression;
  }
}

TEST(Filter, OneFilterRunsOnManyInputs) {
  auto filter = Filter::Compile(".page");
  ASSERT_TRUE(filter.has_value());
  EXPECT_EQ(*filter->Apply(R"({"page": 1})"), "1\n");
  EXPECT_EQ(*filter->Apply(R"({"page": 2})"), "2\n");
}

TEST(Filter, ReportsCompileAndRunTimeErrorsInJqsWords) {
  auto bad = Filter::Compile(".[");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message(),
            "invalid jq filter: syntax error, unexpected $end (Unix shell quoting issues?) at <top-level>, line 1:\n.[");

  auto filter = Filter::Compile(".[] | .id");
  ASSERT_TRUE(filter.has_value());
  auto failed = filter->Apply(R"([{"id": "a"}, 3])");
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message(), "jq filter failed: Cannot index number with string \"id\"");
}

}  // namespace
}  // namespace vrn::jq
