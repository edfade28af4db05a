#include "pkg/cli/api/status.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

TEST(CheckStatus, AcceptsOnly200) {
  EXPECT_TRUE(CheckStatus(200, "{}").has_value());

  struct Case {
    long status;
    std::string body;
    std::string want;
  };
  const std::vector<Case> cases = {
      {401, "{\"error\":\"x\"}",
       "authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'"},
      {403, "", "access denied (HTTP 403): you do not have permission to perform this action"},
      {500, "oops", "HTTP 500: oops"},
      {502, "<html>\n<body>Bad Gateway</body>\n</html>\n",
       "HTTP 502: <html>\n<body>Bad Gateway</body>\n</html>\n"},
      {204, "", "HTTP 204: "},
      {201, "{\"data\":{}}", "HTTP 201: {\"data\":{}}"},
      {404, "404 page not found", "HTTP 404: 404 page not found"},
  };
  for (const auto& c : cases) {
    Status status = CheckStatus(c.status, c.body);
    ASSERT_FALSE(status.has_value()) << c.status;
    EXPECT_EQ(status.error().message(), c.want);
  }
}

}  // namespace
}  // namespace vrn::api
