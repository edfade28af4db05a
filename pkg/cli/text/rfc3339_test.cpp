#include "pkg/cli/text/rfc3339.h"

#include <gtest/gtest.h>

namespace vrn::text {
namespace {

struct Valid {
  std::string_view text;
  int64_t unix_seconds;
  int32_t nanoseconds;
  int32_t offset_seconds;
};

TEST(ParseRFC3339Test, ReadsInstants) {
  const Valid cases[] = {
      {"1970-01-01T00:00:00Z", 0, 0, 0},
      {"2024-02-29T23:30:00Z", 1709249400, 0, 0},
      {"2024-02-29T23:30:00.5Z", 1709249400, 500000000, 0},
      // Fractions longer than nanoseconds are truncated.
      {"2024-02-29T23:30:00.1234567899Z", 1709249400, 123456789, 0},
      {"2024-03-01T00:30:00+01:00", 1709249400, 0, 3600},
      {"2024-02-29T18:00:00-05:30", 1709249400, 0, -19800},
      {"1969-12-31T23:59:59Z", -1, 0, 0},
  };
  for (const Valid& c : cases) {
    auto parsed = ParseRFC3339(c.text);
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error().message();
    EXPECT_EQ(parsed->unix_seconds, c.unix_seconds) << c.text;
    EXPECT_EQ(parsed->nanoseconds, c.nanoseconds) << c.text;
    EXPECT_EQ(parsed->offset_seconds, c.offset_seconds) << c.text;
  }
}

TEST(ParseRFC3339Test, RefusesOtherTexts) {
  const std::string_view cases[] = {
      "",
      "2024-03-05",
      "2024-03-05T14:07Z",          // no seconds
      "2024-03-05T14:07:00",        // no zone
      "2024-03-05 14:07:00Z",       // blank instead of T
      "2024-03-05T14:07:00.Z",      // empty fraction
      "2024-03-05T14:07:00+0100",   // offset without colon
      "2024-03-05T14:07:00+01:00x", // trailing text
      "2024-03-05T14:07:00z",
      "2023-02-29T00:00:00Z",       // not a leap year
      "2024-13-01T00:00:00Z",
      "2024-00-01T00:00:00Z",
      "2024-01-32T00:00:00Z",
      "2024-01-01T24:00:00Z",
      "2024-01-01T23:60:00Z",
      "2024-01-01T23:59:60Z",
      "2024-01-01T00:00:00+24:00",
      "+024-01-01T00:00:00Z",
  };
  for (std::string_view text : cases) {
    auto parsed = ParseRFC3339(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().message(), fmt::format("cannot parse \"{}\" as an RFC 3339 time", text));
  }
}

}  // namespace
}  // namespace vrn::text
