#include "pkg/cli/api/http_client_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vrn::api {
namespace {

using namespace std::chrono_literals;

TEST(TraceModeFrom, ValuesOfTheVariable) {
  const std::pair<const char*, TraceMode> cases[] = {
      {nullptr, TraceMode::kOff},   {"", TraceMode::kOff},        {"0", TraceMode::kOff},
      {"false", TraceMode::kOff},   {"1", TraceMode::kSummary},   {"true", TraceMode::kSummary},
      {"yes", TraceMode::kSummary}, {"API", TraceMode::kSummary}, {"api", TraceMode::kFull},
  };
  for (const auto& [value, want] : cases) {
    EXPECT_EQ(TraceModeFrom(value), want) << (value ? value : "(unset)");
  }
}

// One request as libcurl reports it, with the token in the URL, in both
// bodies and in a header of the answer too.
std::string Traced(TraceMode mode, const Result<HttpResponse>& response) {
  std::ostringstream out;
  RequestTrace trace(mode, out, "https://h/s3cr3t/graphql",
                     {{"Content-Type", "application/json"}, {"authorization", "Bearer s3cr3t"}});
  if (mode == TraceMode::kFull) {
    trace.OnHeaderOut("POST /s3cr3t/graphql HTTP/1.1\r\nAuthorization: Bearer s3cr3t\r\n\r\n");
    trace.OnDataOut(R"({"query":"{ a }",)");
    trace.OnDataOut(R"("variables":{"t":"s3cr3t"}})");
    trace.OnHeaderIn("HTTP/1.1 200 OK\r\n");
    trace.OnHeaderIn("X-Echo: s3cr3t\x1b]0;title\x07\r\n");
    trace.OnHeaderIn("\r\n");
  }
  trace.Finish(response, 1234567ns);
  return out.str();
}

TEST(RequestTrace, MasksTheTokenEverywhereAndShowsControls) {
  // The full trace up to the answer's body.
  const std::string kExchange =
      "> POST /****/graphql HTTP/1.1\n"
      "> Authorization: Bearer ****\n"
      ">\n"
      "{\n"
      "  \"query\": \"{ a }\",\n"
      "  \"variables\": {\n"
      "    \"t\": \"****\"\n"
      "  }\n"
      "}\n"
      "< HTTP/1.1 200 OK\n"
      "< X-Echo: ****^[]0;title^G\n"
      "<\n";
  struct Case {
    TraceMode mode;
    Result<HttpResponse> response;
    std::string want;
  };
  const std::vector<Case> cases = {
      {TraceMode::kSummary, HttpResponse{200, R"({"data":{"t":"s3cr3t"}})"},
       "* POST https://h/****/graphql 200 (23 bytes, 1.2 ms)\n"},
      {TraceMode::kSummary, Fail("cannot send HTTP request: no route to s3cr3t"),
       "* POST https://h/****/graphql failed: cannot send HTTP request: no route to ****"
       " (1.2 ms)\n"},
      {TraceMode::kFull, HttpResponse{200, R"({"data":{"t":"s3cr3t","e":[]}})"},
       kExchange +
           "{\n"
           "  \"data\": {\n"
           "    \"t\": \"****\",\n"
           "    \"e\": []\n"
           "  }\n"
           "}\n"
           "* POST https://h/****/graphql 200 (30 bytes, 1.2 ms)\n"},
      // A body that is not JSON is shown as it came, controls visible.
      {TraceMode::kFull, HttpResponse{502, "bad\x1b[2Jgateway s3cr3t"},
       kExchange +
           "bad^[[2Jgateway ****\n"
           "* POST https://h/****/graphql 502 (21 bytes, 1.2 ms)\n"},
  };
  for (const Case& c : cases) {
    std::string got = Traced(c.mode, c.response);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(got.find("s3cr3t"), std::string::npos);
  }
}

// Traces go into bug reports: whatever credential a header or a URL holds
// is masked, both ways, and a credential the HTTP library made itself (a
// proxy's Basic) is masked again wherever it comes back.
TEST(RequestTrace, MasksEveryCredentialAHeaderOrAURLHolds) {
  struct Case {
    std::string line;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"Proxy-Authorization: Basic YWxpY2U6UzNjcmV0UFc=", "Proxy-Authorization: Basic ****"},
      {"authorization: Digest username=\"u\", response=\"f00d\"", "authorization: Digest ****"},
      {"Authorization:  tok3n", "Authorization:  ****"},
      {"Authorization: Bearer ", "Authorization: Bearer "},
      {"Cookie: session=abc; theme=dark", "Cookie: ****"},
      {"SET-COOKIE: session=abc; Path=/; HttpOnly", "SET-COOKIE: ****"},
      {"Location: https://eve:pw2@other.example:8443/x?u=1", "Location: https://****@other.example:8443/x?u=1"},
      {"Location: http://eve@other.example", "Location: http://****@other.example"},
      {"Location: http://a@b:c@other.example/", "Location: http://****@other.example/"},
      {"Location: https://other.example/a@b?c=@d", "Location: https://other.example/a@b?c=@d"},
      {"Link: <https://x:y@h/p>; rel=next", "Link: <https://****@h/p>; rel=next"},
      {"X-Cookie-Note: not a cookie", "X-Cookie-Note: not a cookie"},
  };
  for (const Case& c : cases) {
    for (bool out : {true, false}) {
      std::ostringstream traced;
      RequestTrace trace(TraceMode::kFull, traced, "https://h/graphql", {});
      if (out) {
        trace.OnHeaderOut(c.line + "\r\n\r\n");
        EXPECT_EQ(traced.str(), "> " + c.want + "\n>\n") << c.line;
      } else {
        trace.OnHeaderIn(c.line + "\r\n");
        EXPECT_EQ(traced.str(), "< " + c.want + "\n") << c.line;
      }
    }
  }

  // Through a proxy with a password, to a host URL that holds one too; the
  // answer echoes the proxy's credential and redirects to a URL with one.
  std::ostringstream traced;
  RequestTrace trace(TraceMode::kFull, traced, "https://bob:pw1@h/graphql",
                     {{"Proxy-Authorization", "Basic cHJveHk6cGFzcw=="}, {"Authorization", "Bearer s3cr3t"}});
  trace.OnHeaderOut("CONNECT h:443 HTTP/1.1\r\nProxy-Authorization: Basic YWxpY2U6UzNjcmV0UFc=\r\n\r\n");
  trace.OnHeaderIn("HTTP/1.1 200 Connection Established\r\n");
  trace.OnHeaderIn("\r\n");
  trace.OnHeaderOut("POST /graphql HTTP/1.1\r\nAuthorization: Bearer s3cr3t\r\n\r\n");
  trace.OnDataOut(R"({"query":"{ a }"})");
  trace.OnHeaderIn("HTTP/1.1 302 Found\r\n");
  trace.OnHeaderIn("X-Seen: YWxpY2U6UzNjcmV0UFc= cHJveHk6cGFzcw==\r\n");
  // A credential that comes in masks nothing after it.
  trace.OnHeaderIn("Authorization: e\r\n");
  trace.OnHeaderIn("Location: http://eve:pw2@other/x\r\n");
  trace.OnHeaderIn("\r\n");
  trace.Finish(Fail("cannot send HTTP request: refusing to follow a redirect from https to http "
                    "(http://eve:pw2@other/x)"),
               1234567ns);
  EXPECT_EQ(traced.str(),
            "> CONNECT h:443 HTTP/1.1\n"
            "> Proxy-Authorization: Basic ****\n"
            ">\n"
            "< HTTP/1.1 200 Connection Established\n"
            "<\n"
            "> POST /graphql HTTP/1.1\n"
            "> Authorization: Bearer ****\n"
            ">\n"
            "{\n"
            "  \"query\": \"{ a }\"\n"
            "}\n"
            "< HTTP/1.1 302 Found\n"
            "< X-Seen: **** ****\n"
            "< Authorization: ****\n"
            "< Location: http://****@other/x\n"
            "<\n"
            "* POST https://****@h/graphql failed: cannot send HTTP request: refusing to follow a redirect "
            "from https to http (http://****@other/x) (1.2 ms)\n");
}

}  // namespace
}  // namespace vrn::api
