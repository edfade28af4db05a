#include "pkg/cli/api/http_client.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/local_http_server_for_tests.h"

namespace vrn::api {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using testing::RecordedRequest;
using testing::Respond;

// A redirect to a scheme that may not be followed is reported as such, with
// its target, where libcurl alone speaks of an unsupported protocol. (That
// https goes on to https only is for the end-to-end tests, with TLS.)
TEST(HttpClient, RefusesARedirectToAnotherScheme) {
  struct Case {
    std::string location;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"ftp://127.0.0.1/x", "refusing to follow a redirect from http to ftp (ftp://127.0.0.1/x)"},
      {"FILE:///etc/passwd",
       "refusing to follow a redirect from http to file (file:///etc/passwd)"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server([&](const RecordedRequest&) {
      return Respond(307, "", "Location: " + c.location + "\r\n");
    });
    HttpClient client(10s);
    Result<HttpResponse> response = client.Post(server.base() + "/graphql", {}, "{}");
    ASSERT_FALSE(response.has_value()) << c.location;
    EXPECT_EQ(response.error().message(), "cannot send HTTP request: " + c.want);
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

}  // namespace
}  // namespace vrn::api
