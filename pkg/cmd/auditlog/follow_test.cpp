#include "pkg/cmd/auditlog/follow.h"

#include <gtest/gtest.h>

namespace vrn::cmd::auditlog {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(FollowInterval, OnlyPositiveDurations) {
  EXPECT_EQ(*ParseInterval("10s"), seconds(10));
  EXPECT_EQ(*ParseInterval("500ms"), milliseconds(500));
  EXPECT_EQ(*ParseInterval("2m"), minutes(2));
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"0", "invalid duration for --interval: \"0\" is not more than zero"},
      {"-1s", "invalid duration for --interval: \"-1s\" is not more than zero"},
      {"10", "invalid duration for --interval: time: missing unit in duration \"10\""},
      {"", "invalid duration for --interval: time: invalid duration \"\""},
  };
  for (const auto& [text, message] : refused) {
    auto parsed = ParseInterval(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().message(), message);
  }
}

TEST(FollowRetry, PauseDoublesUpToItsCap) {
  struct Case {
    std::chrono::nanoseconds interval;
    int failures;
    std::chrono::nanoseconds pause;
  };
  const std::vector<Case> cases = {
      {seconds(10), 0, seconds(10)},   {seconds(10), 1, seconds(20)},   {seconds(10), 3, seconds(80)},
      {seconds(10), 5, minutes(5)},    {seconds(10), 1000, minutes(5)}, {minutes(10), 3, minutes(10)},
      {milliseconds(50), 2, milliseconds(200)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RetryPause(c.interval, c.failures), c.pause) << c.failures;
  }
}

}  // namespace
}  // namespace vrn::cmd::auditlog
