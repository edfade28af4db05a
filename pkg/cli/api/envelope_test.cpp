#include "pkg/cli/api/envelope.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

TEST(ParseEnvelope, KeepsDataTextAsReceived) {
  struct Case {
    std::string body;
    std::string want_data;
  };
  const std::vector<Case> cases = {
      {R"({"data":{"node":{"id":"x","n":12345678901234567890,"f":1.0e+30}}})",
       R"({"node":{"id":"x","n":12345678901234567890,"f":1.0e+30}})"},
      {R"( { "data" : { "a" : [ 1 , "\u00e9" ] } , "extensions" : {} } )",
       R"({ "a" : [ 1 , "\u00e9" ] })"},
      {R"({"data":null})", "null"},
      {R"({"data":"text"})", R"("text")"},
      {R"({"extensions":{"cost":1}})", ""},
      {R"({})", ""},
      {"null", ""},
      {R"({"data":1,"data":[2]})", "[2]"},
      {R"({"d\u0061ta":true})", "true"},
  };
  for (const auto& c : cases) {
    Result<Envelope> envelope = ParseEnvelope(c.body);
    ASSERT_TRUE(envelope.has_value()) << c.body << ": " << envelope.error().message();
    EXPECT_EQ(envelope->data, c.want_data) << c.body;
    EXPECT_TRUE(envelope->error_messages.empty()) << c.body;
  }
}

TEST(ParseEnvelope, ReadsErrorMessagesInOrder) {
  struct Case {
    std::string body;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {R"({"data":null,"errors":[{"message":"A","path":["x"]},{"locations":[],"message":"B"}]})",
       {"A", "B"}},
      {R"({"errors":[{"message":"line\nbreak \"q\""}],"data":{"x":1}})", {"line\nbreak \"q\""}},
      {R"({"errors":[{"extensions":{"message":"inner"}},null,{"message":null}]})", {"", "", ""}},
      {R"({"errors":null})", {}},
      {R"({"errors":[]})", {}},
  };
  for (const auto& c : cases) {
    Result<Envelope> envelope = ParseEnvelope(c.body);
    ASSERT_TRUE(envelope.has_value()) << c.body << ": " << envelope.error().message();
    EXPECT_EQ(envelope->error_messages, c.want) << c.body;
  }
}

TEST(ParseEnvelope, RefusesWhatIsNotAnEnvelope) {
  struct Case {
    std::string body;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"<html><body>Sign in</body></html>", "invalid character '<' looking for beginning of value"},
      {"", "unexpected end of JSON input"},
      {R"({"data":{"a":1})", "unexpected end of JSON input"},
      {R"({"data":{}} trailing)", "invalid character 't' after top-level value"},
      {"[1,2]", "expected an object for the response, got array"},
      {R"("ok")", "expected an object for the response, got string"},
      {R"({"errors":"boom"})", "expected an array for \"errors\", got string"},
      {R"({"errors":[1]})", "expected an object for an entry of \"errors\", got number"},
      {R"({"errors":[{"message":{"text":"x"}}]})", "expected a string for \"message\", got object"},
      // The envelope's own object counts: data holds 1000 levels, one too many.
      {R"({"data":)" + std::string(1000, '[') + std::string(1000, ']') + "}",
       "JSON nested deeper than 1000 levels"},
  };
  for (const auto& c : cases) {
    Result<Envelope> envelope = ParseEnvelope(c.body);
    ASSERT_FALSE(envelope.has_value()) << c.body;
    EXPECT_EQ(envelope.error().message(), c.want) << c.body;
  }
}

}  // namespace
}  // namespace vrn::api
