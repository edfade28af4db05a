#pragma once

// What a date flag (--due-date, --identified-on) sends: a day or an RFC 3339
// time, checked here so that a mistyped date fails before anything is sent.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::cmdutil {

// A day (2027-03-31) becomes midnight UTC (2027-03-31T00:00:00Z); an RFC 3339
// time is sent as given. Anything else fails with "invalid date for
// --{flag}: ...", which names both forms.
Result<std::string> DateInput(std::string_view flag, std::string_view value);

}  // namespace vrn::cmdutil
