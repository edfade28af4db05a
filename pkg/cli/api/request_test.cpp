#include "pkg/cli/api/request.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

TEST(RequestURL, PutsHttpsInFrontOfABareHost) {
  struct Case {
    std::string host;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"app.varnu.com", "https://app.varnu.com/api/console/v1/graphql"},
      {"localhost:8443", "https://localhost:8443/api/console/v1/graphql"},
      {"https://example.com", "https://example.com/api/console/v1/graphql"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/console/v1/graphql"},
      // Only the exact lower-case prefixes count as a scheme.
      {"HTTP://example.com", "https://HTTP://example.com/api/console/v1/graphql"},
      {"example.com/", "https://example.com//api/console/v1/graphql"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestURL(c.host, "/api/console/v1/graphql"), c.want) << c.host;
  }
}

TEST(EncodeRequest, WritesQueryThenSortedVariables) {
  struct Case {
    std::string name;
    Variables variables;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"no variables", nullptr, R"({"query":"{ viewer { id } }"})"},
      {"empty variables", Variables::object(), R"({"query":"{ viewer { id } }"})"},
      {"sorted by name",
       {{"zeta", 1},
        {"after", "c1"},
        {"first", 5},
        {"input", {{"b", nullptr}, {"a", {true, 2.5}}}}},
       R"({"query":"{ viewer { id } }","variables":{"after":"c1","first":5,)"
       R"("input":{"a":[true,2.5],"b":null},"zeta":1}})"},
  };
  for (const auto& c : cases) {
    Result<std::string> body = EncodeRequest("{ viewer { id } }", c.variables);
    ASSERT_TRUE(body.has_value()) << c.name;
    EXPECT_EQ(*body, c.want) << c.name;
  }
}

TEST(EncodeRequest, EscapesTheQueryText) {
  Result<std::string> body = EncodeRequest("query {\n\t\"x\\\" }\x01", nullptr);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, R"({"query":"query {\n\t\"x\\\" }\u0001"})");
}

TEST(EncodeRequest, WritesNumbersInTheirShortestForm) {
  Result<std::string> body = EncodeRequest("q", {{"f", 1.0}, {"big", 1e21}, {"n", -3}});
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, R"({"query":"q","variables":{"big":1e+21,"f":1,"n":-3}})");
}

TEST(EncodeRequest, RefusesVariablesThatAreNotAnObject) {
  Result<std::string> body = EncodeRequest("q", Variables::array({1}));
  ASSERT_FALSE(body.has_value());
  EXPECT_EQ(body.error().message(), "variables must be a JSON object, not array");

  body = EncodeRequest("q", {{"x", std::nan("")}});
  ASSERT_FALSE(body.has_value());
  EXPECT_EQ(body.error().message(), "json: unsupported value: NaN");
}

}  // namespace
}  // namespace vrn::api
