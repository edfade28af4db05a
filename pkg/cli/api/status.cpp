#include "pkg/cli/api/status.h"

namespace vrn::api {

Status CheckStatus(long status, std::string_view body, std::string_view host, bool token_sent) {
  switch (status) {
    case 200: return {};
    case 401:
      if (!token_sent) {
        return Fail(
            "authentication failed (HTTP 401): no token stored for {0}; run 'vrn auth login "
            "--hostname {0}' or set VARNU_TOKEN",
            host);
      }
      return Fail(
          "authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth "
          "login'");
    case 403:
      return Fail("access denied (HTTP 403): you do not have permission to perform this action");
    default: return Fail("HTTP {}: {}", status, body);
  }
}

}  // namespace vrn::api
