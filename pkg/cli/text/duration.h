#pragma once

// Durations written the way users type time limits: "30s", "1m30s", "1.5h",
// "250ms", "-2h45m", with the units ns, us (or µs, μs), ms, s, m and h.

#include <chrono>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::text {

// Parses an optional sign followed by one or more numbers, each with an
// optional fraction and a unit. The text "0" alone needs no unit. Values
// beyond the range of a signed 64-bit count of nanoseconds are rejected.
Result<std::chrono::nanoseconds> ParseDuration(std::string_view text);

}  // namespace vrn::text
