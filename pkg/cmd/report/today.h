#pragma once

// The day the reports take as today, in UTC, and the comparison that makes
// a finding overdue.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::report {

// VARNU_TODAY when it is set (a day such as 2027-03-31: a report made
// again later, or by a test, reads as it did on that day), else the
// clock's day in UTC. A set value that is no day fails, naming it.
Result<std::string> Today();

// Whether the RFC 3339 time is before the start of `day` (UTC). Text that
// is no time is never before: a report cannot call it overdue.
bool BeforeDay(std::string_view time, std::string_view day);

}  // namespace vrn::cmd::report
