#pragma once

#include <string>
#include <string_view>

namespace vrn::cmdutil {

// An RFC 3339 timestamp in the machine's local time zone, as
// "Mar 05, 2024 14:07 CET" (seconds dropped). Text that is not such a
// timestamp, the empty text included, comes back unchanged.
std::string FormatTime(std::string_view timestamp);

}  // namespace vrn::cmdutil
