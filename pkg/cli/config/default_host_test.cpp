#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/test_env.h"

namespace vrn::config {
namespace {

TEST(DefaultHost, FollowsEnvironmentThenActiveHostThenFirstHost) {
  struct Case {
    std::string name;
    std::optional<std::string> env_host, env_token;
    std::string active;
    std::map<std::string, HostConfig> hosts;
    std::string want_host;
    HostConfig want;
    std::string error;  // when DefaultHost must fail
  };
  const std::map<std::string, HostConfig> two = {
      {"alpha.example", {"alpha-token", "alpha-org"}},
      {"beta.example", {"beta-token", "beta-org"}},
  };
  const std::vector<Case> cases = {
      {"nothing stored", {}, {}, "", {}, "", {}, "not logged in; run 'vrn auth login' first"},
      {"token without hosts", {}, "env-token", "", {}, "", {},
       "VARNU_TOKEN is set but no host configured; run 'vrn auth login' first"},
      {"empty variables count as unset", "", "", "", {}, "", {},
       "not logged in; run 'vrn auth login' first"},
      {"active host", {}, {}, "beta.example", two, "beta.example", {"beta-token", "beta-org"}, ""},
      {"no active host: first host", {}, {}, "", two, "alpha.example",
       {"alpha-token", "alpha-org"}, ""},
      {"active host no longer stored: first host", {}, {}, "gone.example", two, "alpha.example",
       {"alpha-token", "alpha-org"}, ""},
      {"byte order puts upper case first", {}, {}, "gone.example",
       {{"alpha.example", {"a", ""}}, {"Zeta.example", {"z", ""}}}, "Zeta.example", {"z", ""}, ""},
      {"host names differ by letter case", {}, {}, "Alpha.example",
       {{"alpha.example", {"lower", ""}}, {"Alpha.example", {"upper", ""}}}, "Alpha.example",
       {"upper", ""}, ""},
      {"token replaces the active host's token", {}, "env-token", "beta.example", two,
       "beta.example", {"env-token", "beta-org"}, ""},
      {"token with a missing active host: first host", {}, "env-token", "gone.example", two,
       "alpha.example", {"env-token", "alpha-org"}, ""},
      {"VARNU_HOST not stored", "other.example", {}, "beta.example", two, "other.example", {}, ""},
      {"VARNU_HOST with nothing stored", "other.example", "env-token", "", {}, "other.example",
       {"env-token", ""}, ""},
      {"VARNU_HOST stored", "alpha.example", {}, "beta.example", two, "alpha.example",
       {"alpha-token", "alpha-org"}, ""},
      {"VARNU_HOST stored, token from VARNU_TOKEN, organization from the file",
       "alpha.example", "env-token", "beta.example", two, "alpha.example",
       {"env-token", "alpha-org"}, ""},
      {"VARNU_HOST is normalised", "https://beta.example/", {}, "", two, "beta.example",
       {"beta-token", "beta-org"}, ""},
      {"VARNU_HOST with a path", "https://beta.example/graphql", "env-token", "", two, "", {},
       R"(not a host name: "https://beta.example/graphql")"},
      {"VARNU_HOST with a password", "https://me:pw@beta.example", "env-token", "", two, "", {},
       R"(not a host name: "https://me:****@beta.example")"},
      // A stored name that is none fails when it is used, not when loaded.
      {"active host that is no host name", {}, {}, "beta.example/x",
       {{"alpha.example", {"a", ""}}, {"beta.example/x", {"b", ""}}}, "", {},
       R"(not a host name: "beta.example/x")"},
      {"first host that is no host name, with VARNU_TOKEN", {}, "env-token", "",
       {{"a b.example", {"a", ""}}, {"beta.example", {"b", ""}}}, "", {},
       R"(not a host name: "a b.example")"},
      {"another stored host that is none is not in the way", {}, {}, "beta.example",
       {{"a b.example", {"a", ""}}, {"beta.example", {"b", ""}}}, "beta.example", {"b", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("VARNU_HOST", c.env_host);
    env.Set("VARNU_TOKEN", c.env_token);
    Config config;
    config.ActiveHost = c.active;
    config.Hosts = c.hosts;
    const Config before = config;

    auto chosen = config.DefaultHost();
    // The name alone comes from the same choice, failures included.
    auto name = config.DefaultHostName();
    EXPECT_EQ(config, before);
    if (!c.error.empty()) {
      ASSERT_FALSE(chosen.has_value()) << chosen->name;
      EXPECT_EQ(chosen.error().message(), c.error);
      ASSERT_FALSE(name.has_value()) << *name;
      EXPECT_EQ(name.error().message(), c.error);
      continue;
    }
    ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
    EXPECT_EQ(chosen->name, c.want_host);
    ASSERT_TRUE(name.has_value()) << name.error().message();
    EXPECT_EQ(*name, c.want_host);
    EXPECT_EQ(chosen->config.Token, c.want.Token);
    EXPECT_EQ(chosen->config.Organization, c.want.Organization);
  }
}

}  // namespace
}  // namespace vrn::config
