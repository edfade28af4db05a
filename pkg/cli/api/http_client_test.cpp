#include "pkg/cli/api/http_client.h"

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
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

// The spinner hears of every request, also of one that fails, and is told
// it is over before the caller sees the outcome.
TEST(HttpClient, TellsTheObserverWhileARequestIsInFlight) {
  LocalHttpServer server([](const RecordedRequest&) { return Respond(200, "{}"); });
  const std::string unused_port_url = [] {
    LocalHttpServer closed([](const RecordedRequest&) { return Respond(200, ""); });
    return closed.base() + "/graphql";
  }();
  struct Case {
    std::string url;
    bool answered;
  };
  const std::vector<Case> cases = {
      {server.base() + "/graphql", true},
      {unused_port_url, false},
      {"not a url", false},
  };
  for (const Case& c : cases) {
    std::vector<bool> told;
    SetRequestObserver([&](bool in_flight) { told.push_back(in_flight); });
    HttpClient client(10s);
    Result<HttpResponse> response = client.Post(c.url, {}, "{}");
    SetRequestObserver(nullptr);
    EXPECT_EQ(response.has_value(), c.answered) << c.url;
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << c.url;
  }
}

// Answers come compressed when the request says which codings it takes,
// and the caller sees them decoded.
TEST(HttpClient, AsksForCompressedAnswersAndDecodesThem) {
  using namespace std::string_view_literals;
  // {"data":{"viewer":{"id":"VXNlcjox"}}}, gzip-compressed.
  constexpr std::string_view kGzipped =
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x4a\x49\x2c\x49\x54\xb2\xaa\x56\x2a\xcb"
      "\x4c\x2d\x4f\x2d\x02\xb1\x32\x53\x94\xac\x94\xc2\x22\xfc\x72\x92\xb3\xf2\x2b\x94\x6a\x6b"
      "\x6b\x01\x81\x51\xca\x55\x25\x00\x00\x00"sv;
  LocalHttpServer server([&](const RecordedRequest&) {
    return Respond(200, kGzipped, "Content-Encoding: gzip\r\n");
  });
  HttpClient client(10s);
  Result<HttpResponse> response = client.Post(server.base() + "/graphql", {}, "{}");
  ASSERT_TRUE(response.has_value()) << response.error().message();
  EXPECT_EQ(response->body, R"({"data":{"viewer":{"id":"VXNlcjox"}}})");
  ASSERT_EQ(server.requests().size(), 1u);
  std::vector<std::string> accepted = server.requests()[0].Values("accept-encoding");
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_THAT(accepted[0], ::testing::HasSubstr("gzip"));
  EXPECT_THAT(accepted[0], ::testing::HasSubstr("deflate"));
}

}  // namespace
}  // namespace vrn::api
