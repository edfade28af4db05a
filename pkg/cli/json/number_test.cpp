#include "pkg/cli/json/number.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace vrn::json {
namespace {

TEST(AppendIntegerTest, WritesExactDecimal) {
  std::string out;
  AppendInteger(out, std::numeric_limits<int64_t>::min());
  out += ' ';
  AppendInteger(out, 0);
  out += ' ';
  AppendUnsigned(out, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(out, "-9223372036854775808 0 18446744073709551615");
}

TEST(AppendFloatTest, WritesShortestRoundTripText) {
  const struct {
    double value;
    std::string want;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {123456789.125, "123456789.125"},
      {1e20, "100000000000000000000"},
      {1.2345678901234568e20, "123456789012345680000"},
      {1e21, "1e+21"},
      {-1.5e300, "-1.5e+300"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {1e-6, "0.000001"},
      {1.234e-6, "0.000001234"},
      {9.999e-7, "9.999e-7"},
      {1e-10, "1e-10"},
      {5e-324, "5e-324"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(AppendFloat(out, c.value).has_value());
    EXPECT_EQ(out, c.want) << "value " << c.value;
  }
}

TEST(AppendFloatTest, RejectsValuesWithoutJsonForm) {
  const struct {
    double value;
    std::string message;
  } cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "json: unsupported value: NaN"},
      {std::numeric_limits<double>::infinity(), "json: unsupported value: +Inf"},
      {-std::numeric_limits<double>::infinity(), "json: unsupported value: -Inf"},
  };
  for (const auto& c : cases) {
    std::string out;
    auto status = AppendFloat(out, c.value);
    ASSERT_FALSE(status.has_value());
    EXPECT_EQ(status.error().message(), c.message);
  }
}

}  // namespace
}  // namespace vrn::json
