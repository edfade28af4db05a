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

}  // namespace
}  // namespace vrn::api
