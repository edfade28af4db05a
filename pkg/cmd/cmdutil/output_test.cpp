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

TEST(Output, ValidateEnum) {
  const std::vector<std::string> fields = {"CREATED_AT", "NAME"};
  EXPECT_TRUE(ValidateEnum("order-by", "NAME", fields));
  EXPECT_EQ(ValidateEnum("order-by", "name", fields).error().message(),
            "invalid --order-by value \"name\": valid values are CREATED_AT, NAME");
}

}  // namespace
}  // namespace vrn::cmdutil
