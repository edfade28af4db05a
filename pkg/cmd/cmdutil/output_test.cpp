#include "pkg/cmd/cmdutil/output.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

TEST(Output, ValidateOutputFlag) {
  std::string empty;
  ASSERT_TRUE(ValidateOutputFlag(empty));
  EXPECT_EQ(empty, "table");
  std::string json = "json";
  EXPECT_TRUE(ValidateOutputFlag(json));
  std::string upper = "JSON";
  EXPECT_EQ(ValidateOutputFlag(upper).error().message(),
            "invalid --output value \"JSON\": valid values are json, table");
  std::string yaml = "ya\"ml";
  EXPECT_EQ(ValidateOutputFlag(yaml).error().message(),
            "invalid --output value \"ya\\\"ml\": valid values are json, table");
}

TEST(Output, ValidateOutputFlagWithJq) {
  const struct {
    std::string format, expression;
    std::string want_format;  // empty when the check fails
    std::string want_error;
  } cases[] = {
      {"", "", "table", ""},
      {"json", "", "json", ""},
      {"", ".[].id", "json", ""},
      {"json", ".id", "json", ""},
      {"table", ".", "", "cannot use --jq with --output table"},
      {"yaml", ".", "", "invalid --output value \"yaml\": valid values are json, table"},
      {"", ".[", "",
       "invalid jq filter: syntax error, unexpected $end (Unix shell quoting issues?) at <top-level>, line 1:\n.["},
  };
  for (const auto& c : cases) {
    Output output{.format = c.format, .expression = c.expression};
    auto status = ValidateOutputFlag(output);
    if (c.want_format.empty()) {
      ASSERT_FALSE(status) << c.format << " " << c.expression;
      EXPECT_EQ(status.error().message(), c.want_error);
      continue;
    }
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(output.format, c.want_format);
    EXPECT_EQ(output.filter.has_value(), !c.expression.empty()) << c.expression;
  }
}

TEST(Output, ValidateEnum) {
  const std::vector<std::string> fields = {"CREATED_AT", "NAME"};
  EXPECT_TRUE(ValidateEnum("order-by", "NAME", fields));
  EXPECT_EQ(ValidateEnum("order-by", "name", fields).error().message(),
            "invalid --order-by value \"name\": valid values are CREATED_AT, NAME");
}

}  // namespace
}  // namespace vrn::cmdutil
