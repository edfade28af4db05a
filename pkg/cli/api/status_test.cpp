#include "pkg/cli/api/status.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

TEST(CheckStatus, AcceptsOnly200) {
  EXPECT_TRUE(CheckStatus(200, "{}", "a.example", true).has_value());
  EXPECT_TRUE(CheckStatus(200, "{}", "a.example", false).has_value());

  struct Case {
    long status;
    std::string body;
    bool token_sent;
    std::string want;
  };
  const std::vector<Case> cases = {
      {401, "{\"error\":\"x\"}", true,
       "authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'"},
      {401, "{\"error\":\"x\"}", false,
       "authentication failed (HTTP 401): no token stored for a.example:8443; run 'vrn auth login "
       "--hostname a.example:8443' or set VARNU_TOKEN"},
      {403, "", true, "access denied (HTTP 403): you do not have permission to perform this action"},
      {403, "", false, "access denied (HTTP 403): you do not have permission to perform this action"},
      {500, "oops", true, "HTTP 500: oops"},
      {502, "<html>\n<body>Bad Gateway</body>\n</html>\n", true,
       "HTTP 502: <html>\n<body>Bad Gateway</body>\n</html>\n"},
      {204, "", true, "HTTP 204: "},
      {201, "{\"data\":{}}", true, "HTTP 201: {\"data\":{}}"},
      {404, "404 page not found", false, "HTTP 404: 404 page not found"},
  };
  for (const auto& c : cases) {
    Status status = CheckStatus(c.status, c.body, "a.example:8443", c.token_sent);
    ASSERT_FALSE(status.has_value()) << c.status;
    EXPECT_EQ(status.error().message(), c.want);
  }
}

}  // namespace
}  // namespace vrn::api
