#include "pkg/cli/api/client.h"

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/local_http_server_for_tests.h"
#include "pkg/cli/api/paginate.h"
#include "pkg/version/version.h"

namespace vrn::api {
namespace {

using namespace std::chrono_literals;
using testing::LocalHttpServer;
using testing::NoAnswer;
using testing::RecordedRequest;
using testing::Reply;
using testing::Respond;

constexpr char kEndpoint[] = "/api/console/v1/graphql";

Client ClientFor(const LocalHttpServer& server, std::string token = "tok-1",
                 std::chrono::nanoseconds timeout = 10s) {
  return Client(server.base(), std::move(token), kEndpoint, timeout);
}

LocalHttpServer::Handler Always(Reply reply) {
  return [reply](const RecordedRequest&) { return reply; };
}

TEST(Client, PostsTheBodyWithExactlyThreeHeaders) {
  LocalHttpServer server(Always(Respond(200, R"({"data":{"viewer":{"id":"u1"}}})")));
  Client client = ClientFor(server);

  Result<std::string> data = client.Do("query { viewer { id } }", {{"b", 1}, {"a", "x"}});

  ASSERT_TRUE(data.has_value()) << data.error().message();
  EXPECT_EQ(*data, R"({"viewer":{"id":"u1"}})");
  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest request = server.requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, kEndpoint);
  EXPECT_EQ(request.body, R"({"query":"query { viewer { id } }","variables":{"a":"x","b":1}})");
  EXPECT_EQ(request.Values("content-type"), std::vector<std::string>{"application/json"});
  EXPECT_EQ(request.Values("authorization"), std::vector<std::string>{"Bearer tok-1"});
  EXPECT_EQ(request.Values("user-agent"), std::vector<std::string>{version::UserAgent("vrn")});
  EXPECT_TRUE(request.Values("accept").empty());
  EXPECT_TRUE(request.Values("expect").empty());
}

TEST(Client, SendsBearerAloneForAnEmptyToken) {
  LocalHttpServer server(Always(Respond(200, R"({"data":{}})")));
  Client client = ClientFor(server, "");
  ASSERT_TRUE(client.DoRaw("{ viewer { id } }").has_value());
  EXPECT_EQ(server.requests()[0].Values("authorization"), std::vector<std::string>{"Bearer "});
  EXPECT_EQ(server.requests()[0].body, R"({"query":"{ viewer { id } }"})");
}

TEST(Client, DoRawGivesTheBodyWhereDoSeesGraphQLErrors) {
  const std::string body = R"({"data":null,"errors":[{"message":"A"},{"message":"B"}]})";
  LocalHttpServer server(Always(Respond(200, body)));
  Client client = ClientFor(server);

  Result<std::string> raw = client.DoRaw("{ x }");
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(*raw, body);

  Result<std::string> data = client.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_EQ(data.error().message(), "GraphQL error: A; B");
}

TEST(Client, ReportsStatusesAndBadBodies) {
  struct Case {
    Reply reply;
    std::string want;
  };
  const std::vector<Case> cases = {
      {Respond(401, "{}"),
       "authentication failed (HTTP 401): token may be invalid or expired, try 'vrn auth login'"},
      {Respond(403, "{}"),
       "access denied (HTTP 403): you do not have permission to perform this action"},
      {Respond(500, "oops"), "HTTP 500: oops"},
      {Reply{"HTTP/1.1 204 No Content\r\n\r\n"}, "HTTP 204: "},
      {Respond(200, "<html>sign in</html>"),
       "cannot parse GraphQL response: invalid character '<' looking for beginning of value"},
      {Reply{"HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n{\"data\":", true},
       "cannot read HTTP response: transfer closed with 12 bytes remaining to read"},
  };
  for (const auto& c : cases) {
    LocalHttpServer server(Always(c.reply));
    Client client = ClientFor(server);
    Result<std::string> data = client.Do("{ x }", nullptr);
    ASSERT_FALSE(data.has_value()) << c.want;
    EXPECT_EQ(data.error().message(), c.want);
  }
}

TEST(Client, GivesUpAtTheTimeLimit) {
  LocalHttpServer server(Always(NoAnswer()));
  Client client = ClientFor(server, "tok-1", 300ms);
  Result<std::string> data = client.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_TRUE(data.error().message().starts_with("cannot send HTTP request: Operation timed out"))
      << data.error().message();
}

TEST(Client, ReportsRequestsThatCannotBeMadeOrSent) {
  int closed_port;
  {
    LocalHttpServer gone(Always(Respond(200, "{}")));
    closed_port = gone.port();
  }
  Client refused(fmt::format("http://127.0.0.1:{}", closed_port), "t", kEndpoint, 10s);
  Result<std::string> data = refused.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_TRUE(data.error().message().starts_with("cannot send HTTP request: Failed to connect"))
      << data.error().message();

  Client bad_url("bad host", "t", kEndpoint, 10s);
  data = bad_url.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_TRUE(data.error().message().starts_with("cannot create HTTP request: "))
      << data.error().message();
}

TEST(Client, RefusesATokenThatWouldBreakTheHeader) {
  LocalHttpServer server(Always(Respond(200, "{}")));
  Client client = ClientFor(server, "tok\r\nX-Injected: 1");
  Result<std::string> data = client.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_EQ(data.error().message(),
            "cannot create HTTP request: invalid header field value for \"Authorization\"");
  EXPECT_TRUE(server.requests().empty());
}

TEST(Client, FollowsRedirectsLikeAnHttpClient) {
  struct Case {
    int status;
    std::string want_method;
    bool want_body;
  };
  const std::vector<Case> cases = {
      {301, "GET", false}, {302, "GET", false}, {303, "GET", false},
      {307, "POST", true}, {308, "POST", true},
  };
  for (const auto& c : cases) {
    LocalHttpServer server([&](const RecordedRequest& request) {
      if (request.target == kEndpoint) return Respond(c.status, "moved", "Location: /moved\r\n");
      return Respond(200, R"({"data":{"ok":true}})");
    });
    Client client = ClientFor(server);
    Result<std::string> data = client.Do("{ ok }", nullptr);
    ASSERT_TRUE(data.has_value()) << c.status << ": " << data.error().message();
    EXPECT_EQ(*data, R"({"ok":true})");
    std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u) << c.status;
    EXPECT_EQ(requests[1].target, "/moved");
    EXPECT_EQ(requests[1].method, c.want_method) << c.status;
    EXPECT_EQ(requests[1].body, c.want_body ? R"({"query":"{ ok }"})" : "") << c.status;
    // Same scheme, host and port: the token may follow.
    EXPECT_EQ(requests[1].Values("authorization"), std::vector<std::string>{"Bearer tok-1"});
  }
}

TEST(Client, NeverSendsTheTokenToAnotherHost) {
  for (bool same_port : {false, true}) {
    LocalHttpServer other(Always(Respond(200, R"({"data":{"ok":true}})")));
    std::string target;
    LocalHttpServer origin([&](const RecordedRequest& request) {
      if (request.target == kEndpoint) return Respond(307, "", "Location: " + target + "\r\n");
      return Respond(200, R"({"data":{"ok":true}})");
    });
    // Another port, or the same port under another name.
    target = same_port ? fmt::format("http://localhost:{}/elsewhere", origin.port())
                       : other.base() + "/elsewhere";
    Client client = ClientFor(origin);
    Result<std::string> data = client.Do("{ ok }", nullptr);
    ASSERT_TRUE(data.has_value()) << target << ": " << data.error().message();
    std::vector<RecordedRequest> all = origin.requests();
    for (const RecordedRequest& request : other.requests()) all.push_back(request);
    ASSERT_EQ(all.size(), 2u) << target;
    EXPECT_EQ(all[0].Values("authorization"), std::vector<std::string>{"Bearer tok-1"});
    EXPECT_EQ(all[1].target, "/elsewhere");
    EXPECT_EQ(all[1].body, R"({"query":"{ ok }"})") << target;
    EXPECT_TRUE(all[1].Values("authorization").empty()) << target;
  }
}

TEST(Client, StopsAfterTenRedirects) {
  LocalHttpServer server(Always(Respond(302, "", "Location: /again\r\n")));
  Client client = ClientFor(server);
  Result<std::string> data = client.Do("{ x }", nullptr);
  ASSERT_FALSE(data.has_value());
  EXPECT_EQ(data.error().message(), "cannot send HTTP request: Maximum (10) redirects followed");
  EXPECT_EQ(server.requests().size(), 11u);
}

TEST(Client, PagesOfOneListShareOneConnection) {
  std::atomic<int> page = 0;
  LocalHttpServer server([&](const RecordedRequest&) {
    int n = ++page;
    return Respond(200,
                   fmt::format(R"({{"data":{{"list":{{"totalCount":3,"edges":[{{"node":"r{}"}}],)"
                               R"("pageInfo":{{"hasNextPage":{},"endCursor":"c{}"}}}}}}}})",
                               n, n < 3 ? "true" : "false", n));
  });
  Client client = ClientFor(server);
  // Counts the pages; what they hold is the list readers' business.
  struct CountingReader : PageReader {
    void Begin(int64_t) override {}
    void ReadData(json::Reader& reader, const json::Token& first) override { (void)reader.Skip(first); }
    Result<PageSummary> End() override {
      ++pages;
      return PageSummary{3, 1, {pages < 3, "c" + std::to_string(pages)}};
    }
    void DropPage() override {}
    int pages = 0;
  } reader;
  auto list = Paginate(client, "query($first: Int, $after: CursorKey) { list }", {}, 10, reader);
  ASSERT_TRUE(list.has_value()) << list.error().message();
  EXPECT_EQ(list->records, 3);
  std::vector<RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].body, R"({"query":"query($first: Int, $after: CursorKey) { list }",)"
                              R"("variables":{"after":"c2","first":8}})");
  for (const RecordedRequest& request : requests) EXPECT_EQ(request.connection, 1);
}

}  // namespace
}  // namespace vrn::api
