#pragma once

// The HTTP request that carries one GraphQL document: where it goes and
// what its body holds.

#include <string>
#include <string_view>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"

namespace vrn::api {

// The host, reached over HTTPS unless it names its scheme itself (exactly
// "http://" or "https://"), followed directly by the endpoint path.
std::string RequestURL(std::string_view host, std::string_view endpoint);

// Variables can be sent when they are a JSON object or null (none).
Status CheckVariables(const Variables& variables);

// The JSON body {"query": ..., "variables": {...}}, written by the program's
// JSON writer (object members sorted by name, numbers in their shortest
// form). The variables member is left out when there are none (null or an
// empty object). Variables that are not an object, or that hold NaN or an
// infinity, cannot be sent.
Result<std::string> EncodeRequest(std::string_view query, const Variables& variables);

}  // namespace vrn::api
