#include "pkg/cli/config/config.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::config {
namespace {

using namespace std::chrono_literals;

TEST(ValidKeys, ListsTheUserSettingsInOrder) {
  EXPECT_EQ(ValidKeys(),
            (std::vector<std::string>{"editor", "browser", "pager", "prompt", "http_timeout"}));
}

TEST(Config, GetGivesEachSettingAndRejectsOtherKeys) {
  Config config;
  config.Editor = "vim";
  config.Browser = "firefox";
  config.Pager = "less -R";
  config.Prompt = "disabled";
  config.HTTPTimeout = "1m30s";
  config.ActiveHost = "example.com";
  config.Hosts["example.com"] = {"tok", "org"};

  const std::vector<std::pair<std::string, std::string>> settings = {
      {"editor", "vim"},      {"browser", "firefox"},   {"pager", "less -R"},
      {"prompt", "disabled"}, {"http_timeout", "1m30s"},
  };
  for (const auto& [key, want] : settings) {
    auto got = config.Get(key);
    ASSERT_TRUE(got.has_value()) << key;
    EXPECT_EQ(*got, want) << key;
  }
  EXPECT_EQ(Config{}.Get("pager").value(), "");

  for (std::string key : {"token", "active_host", "hosts", "Editor", "", "editor "}) {
    auto got = config.Get(key);
    ASSERT_FALSE(got.has_value()) << key;
    EXPECT_EQ(got.error().message(), "unknown configuration key: " + key);
  }
}

TEST(Config, SetValidatesAndStoresAsTyped) {
  struct Case {
    std::string key, value;
    std::string error;  // empty when the value is accepted
  };
  const std::vector<Case> cases = {
      {"editor", "code --wait", ""},
      {"editor", "", ""},
      {"browser", "open -a 'Safari'", ""},
      {"pager", "less: -R #x", ""},
      {"prompt", "enabled", ""},
      {"prompt", "disabled", ""},
      {"prompt", "Enabled", "valid values for prompt are 'enabled' or 'disabled'"},
      {"prompt", "off", "valid values for prompt are 'enabled' or 'disabled'"},
      {"prompt", "", "valid values for prompt are 'enabled' or 'disabled'"},
      {"http_timeout", "90s", ""},
      {"http_timeout", "1m30s", ""},
      {"http_timeout", "0", ""},
      {"http_timeout", "-5s", ""},
      {"http_timeout", "abc",
       R"(invalid duration for http_timeout: time: invalid duration "abc")"},
      {"http_timeout", "10",
       R"(invalid duration for http_timeout: time: missing unit in duration "10")"},
      {"http_timeout", "10x",
       R"(invalid duration for http_timeout: time: unknown unit "x" in duration "10x")"},
      {"http_timeout", "", R"(invalid duration for http_timeout: time: invalid duration "")"},
      {"token", "secret", "unknown configuration key: token"},
      {"active_host", "example.com", "unknown configuration key: active_host"},
  };
  for (const auto& c : cases) {
    Config config;
    config.Editor = config.Browser = config.Pager = config.Prompt = config.HTTPTimeout = "old";
    const Config before = config;
    auto set = config.Set(c.key, c.value);
    if (c.error.empty()) {
      ASSERT_TRUE(set.has_value()) << c.key << "=" << c.value << ": " << set.error().message();
      EXPECT_EQ(config.Get(c.key).value(), c.value);
    } else {
      ASSERT_FALSE(set.has_value()) << c.key << "=" << c.value;
      EXPECT_EQ(set.error().message(), c.error);
      EXPECT_EQ(config, before) << "a failed Set changed the record";
    }
  }
}

TEST(Config, SetKeepsTheDurationParserErrorAsCause) {
  Config config;
  auto set = config.Set("http_timeout", "abc");
  ASSERT_FALSE(set.has_value());
  ASSERT_NE(set.error().cause(), nullptr);
  EXPECT_EQ(set.error().cause()->message(), R"(time: invalid duration "abc")");
}

TEST(Config, HTTPTimeoutDurationFallsBackToThirtySeconds) {
  struct Case {
    std::string text;
    std::chrono::nanoseconds want;
  };
  const std::vector<Case> cases = {
      {"", 30s}, {"abc", 30s}, {"10", 30s}, {"60s", 60s}, {"1m30s", 90s},
      {"250ms", 250ms}, {"0", 0s}, {"-1s", -1s},
  };
  for (const auto& c : cases) {
    Config config;
    config.HTTPTimeout = c.text;
    EXPECT_EQ(config.HTTPTimeoutDuration(), c.want) << c.text;
  }
}

}  // namespace
}  // namespace vrn::config
