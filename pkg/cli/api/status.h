#pragma once

// How the HTTP status of an answer is judged, after its body was read.

#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::api {

// Success for 200 only. 401 and 403 get messages that say what to do; any
// other status, 2xx included, fails with the status and the whole body.
Status CheckStatus(long status, std::string_view body);

}  // namespace vrn::api
