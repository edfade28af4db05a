/*
 * Settles which day the reports treat as today and whether a time falls before a given day, with
 * both reduced to UTC seconds for the comparison.
 */
#include "pkg/cmd/report/today.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/rfc3339.h"

namespace vrn::cmd::report {
namespace {

// The first second of the day, or nothing when the text is no day.
std::optional<int64_t> DayStart(std::string_view day) {
  // Refuses "2027-3-31", which has 9 characters, before the time is appended and parsed.
  if (day.size() != 10) return std::nullopt;
  auto start = text::ParseRFC3339(std::string(day) + "T00:00:00Z");
  if (!start) return std::nullopt;
  return start->unix_seconds;
}

}  // namespace

Result<std::string> Today() {
  // A variable set to nothing is still set: its length is 0, so it fails instead of falling back
  // to the clock.
  if (const char* fixed = std::getenv("VARNU_TODAY"); fixed != nullptr) {
    if (!DayStart(fixed)) return Fail("invalid VARNU_TODAY {}: expected a day such as 2027-03-31", text::Quote(fixed));
    return std::string(fixed);
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Ten characters for the day and one for the closing null.
  char day[11];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return std::string(day);
}

bool BeforeDay(std::string_view time, std::string_view day) {
  auto instant = text::ParseRFC3339(time);
  auto start = DayStart(day);
  // Strictly before: midnight UTC of the day itself gives false, as does a day that cannot be
  // parsed.
  return instant && start && instant->unix_seconds < *start;
}

}  // namespace vrn::cmd::report
