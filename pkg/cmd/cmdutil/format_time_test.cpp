#include "pkg/cmd/cmdutil/format_time.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

// Runs a test in a fixed local time zone and puts the machine's back after.
class FormatTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_tz_;
};

TEST_F(FormatTimeTest, ShowsLocalTime) {
  UseZone("CET-1");  // one hour ahead of UTC all year
  const struct {
    std::string_view in, out;
  } cases[] = {
      // The last day of February rolls over into March, in leap and common years.
      {"2023-02-28T23:30:00Z", "Mar 01, 2023 00:30 CET"},
      {"2024-02-29T23:30:00Z", "Mar 01, 2024 00:30 CET"},
      {"2024-02-28T23:30:00Z", "Feb 29, 2024 00:30 CET"},
      // Seconds are dropped, not rounded.
      {"2024-03-05T13:07:59.999Z", "Mar 05, 2024 14:07 CET"},
      {"2024-03-05T18:37:00+05:30", "Mar 05, 2024 14:07 CET"},
      {"2024-12-31T23:00:00Z", "Jan 01, 2025 00:00 CET"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.in), c.out) << c.in;
}

TEST_F(FormatTimeTest, FollowsDaylightSavingRules) {
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(FormatTime("2024-07-01T10:00:00Z"), "Jul 01, 2024 12:00 CEST");
  EXPECT_EQ(FormatTime("2024-01-01T10:00:00Z"), "Jan 01, 2024 11:00 CET");
}

TEST_F(FormatTimeTest, NumericZoneAbbreviationsAreKept) {
  UseZone("<+0530>-5:30");
  EXPECT_EQ(FormatTime("2024-03-05T08:37:00Z"), "Mar 05, 2024 14:07 +0530");
}

TEST_F(FormatTimeTest, UnreadableTextComesBackUnchanged) {
  UseZone("UTC0");
  for (std::string_view text : {"", "2024-03-05", "yesterday", "2024-02-30T00:00:00Z"}) {
    EXPECT_EQ(FormatTime(text), text);
  }
}

}  // namespace
}  // namespace vrn::cmdutil
