#include "pkg/cmd/cmdutil/date_input.h"

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/rfc3339.h"

namespace vrn::cmdutil {

Result<std::string> DateInput(std::string_view flag, std::string_view value) {
  // A day is the date part of a time, so the time parser checks its fields
  // (month 13, 30 February) as it checks those of a whole time.
  constexpr std::string_view kMidnight = "T00:00:00Z";
  constexpr size_t kDayLength = 10;  // 2027-03-31
  if (value.size() == kDayLength) {
    std::string midnight = std::string(value) + std::string(kMidnight);
    if (text::ParseRFC3339(midnight)) return midnight;
  } else if (text::ParseRFC3339(value)) {
    return std::string(value);
  }
  return Fail("invalid date for --{}: {}; use 2027-03-31 or 2027-03-31T09:00:00Z", flag, text::Quote(value));
}

}  // namespace vrn::cmdutil
