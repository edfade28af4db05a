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
using testing::Reply;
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
  EXPECT_THAT(accepted[0], ::testing::Not(::testing::HasSubstr("zstd")));
}

// A coding whose decoder could hold far more than the body is not taken,
// named alone or after another.
TEST(HttpClient, RefusesAnAnswerInACodingNotAskedFor) {
  // The frame header of a zstd answer that asks for a window of 128 MiB.
  const std::string kZstd("\x28\xb5\x2f\xfd\x00\x88", 6);
  struct Case {
    std::string headers;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"Content-Encoding: zstd\r\n", "cannot read HTTP response: content coding \"zstd\" was not asked for"},
      {"Content-Encoding: gzip\r\nContent-Encoding: identity, ZSTD\r\n",
       "cannot read HTTP response: content coding \"ZSTD\" was not asked for"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server([&](const RecordedRequest&) { return Respond(200, kZstd, c.headers); });
    HttpClient client(10s);
    Result<HttpResponse> response = client.Post(server.base() + "/graphql", {}, "{}");
    ASSERT_FALSE(response.has_value()) << c.headers;
    EXPECT_EQ(response.error().message(), c.want);
  }
}

// The body is held only up to the limit, decoded: an answer past it fails
// as soon as it passes, whether it came compressed or not.
TEST(HttpClient, RefusesAnAnswerLargerThanItsLimit) {
  using namespace std::string_view_literals;
  // 2048 and 2049 blanks, gzip-compressed: 35 bytes each.
  constexpr std::string_view k2048Blanks =
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\x53\x50\x18\x05\xa3\x60\x14\x8c\x82\x51\x30\x0a"
      "\x46\xc1\x48\x03\x00\x4b\xe8\x0a\x60\x00\x08\x00\x00"sv;
  constexpr std::string_view k2049Blanks =
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\x53\x50\x18\x05\xa3\x60\x14\x8c\x82\x51\x30\x0a"
      "\x46\xc1\x88\x03\x00\xb5\x5d\x02\x08\x01\x08\x00\x00"sv;
  const std::string kGzip = "Content-Encoding: gzip\r\n";
  struct Case {
    std::string name;
    size_t limit;
    Reply reply;
    std::string want;  // the error, or empty for the body's size
  };
  const std::vector<Case> cases = {
      {"gzip, decoded up to the limit", 2048, Respond(200, k2048Blanks, kGzip), ""},
      {"gzip, decoded one byte past it", 2048, Respond(200, k2049Blanks, kGzip),
       "cannot read HTTP response: the answer is larger than 2 KiB"},
      {"plain, up to the limit", 64 << 10, Respond(200, std::string(64 << 10, 'x')), ""},
      {"plain, past it over many reads", 64 << 10, Respond(200, std::string(200 << 10, 'x')),
       "cannot read HTTP response: the answer is larger than 64 KiB"},
      {"any status", 1 << 20, Respond(500, std::string((1 << 20) + 1, 'x')),
       "cannot read HTTP response: the answer is larger than 1 MiB"},
      {"a figure in bytes", 1000, Respond(200, std::string(1001, 'x')),
       "cannot read HTTP response: the answer is larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server([&](const RecordedRequest&) { return c.reply; });
    HttpClient client(10s, c.limit);
    Result<HttpResponse> response = client.Post(server.base() + "/graphql", {}, "{}");
    if (c.want.empty()) {
      ASSERT_TRUE(response.has_value()) << c.name << ": " << response.error().message();
      EXPECT_EQ(response->body.size(), c.limit) << c.name;
    } else {
      ASSERT_FALSE(response.has_value()) << c.name;
      EXPECT_EQ(response.error().message(), c.want) << c.name;
    }
  }
}

}  // namespace
}  // namespace vrn::api
