#pragma once

// `audit-log list --follow`: the newest entries, then each new one as it
// appears, until Ctrl+C.

#include <chrono>
#include <string>
#include <string_view>

#include "pkg/cmd/cmdutil/list.h"

namespace vrn::cmd::auditlog {

// The --interval text as a pause: a duration such as 10s, 500ms or 2m,
// more than zero.
Result<std::chrono::nanoseconds> ParseInterval(std::string_view text);

// The pause before the next poll after `failures` failed ones in a row:
// the interval, doubled with each failure, at most five minutes (or the
// interval, when that is longer).
std::chrono::nanoseconds RetryPause(std::chrono::nanoseconds interval, int failures);

// Prints the newest entries (up to the limit) oldest first, then polls the
// newest page every `interval` and prints each entry it has not printed
// yet, oldest first: one JSON text a line with -o json, else table rows, a
// row a line under one header. A poll that fails is told on standard error
// and tried again after a growing pause. SIGINT ends it with success.
Status Follow(cmdutil::Factory& factory, cmdutil::Session& session, const cmdutil::ListDefinition& definition,
              const cmdutil::ListFlags& flags, const std::string& organization, const cmdutil::Json& filter,
              std::chrono::nanoseconds interval);

}  // namespace vrn::cmd::auditlog
