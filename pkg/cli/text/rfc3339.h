#pragma once

// Reading RFC 3339 timestamps as the platform sends them:
// 2027-03-31T09:00:00Z, 2027-03-31T09:00:00.999999999+01:00.

#include <cstdint>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::text {

struct Timestamp {
  int64_t unix_seconds = 0;    // the instant, whole seconds since 1970-01-01T00:00:00Z
  int32_t nanoseconds = 0;     // the fraction of the second, truncated to nanoseconds
  int32_t offset_seconds = 0;  // the zone offset the text was written in (east positive)
};

// Parses date, the letter T, time of day with seconds (a fraction is
// optional) and a zone that is Z or a signed hh:mm offset. Fields out of
// range (month 13, 30 February, hour 24, second 60) fail.
Result<Timestamp> ParseRFC3339(std::string_view text);

}  // namespace vrn::text
