#pragma once

// How the HTTP status of an answer is judged, after its body was read.

#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::api {

// Success for 200 only. 401 and 403 get messages that say what to do; a 401
// to a request that carried no token says how to store one for `host`. Any
// other status, 2xx included, fails with the status and the whole body.
Status CheckStatus(long status, std::string_view body, std::string_view host, bool token_sent);

}  // namespace vrn::api
