#include "pkg/cli/config/token.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/test_env.h"
#include "pkg/cli/keyring/memory_store_for_tests.h"

namespace vrn::config {
namespace {

namespace fs = std::filesystem;
using keyring::testing::ScopedMemoryStore;

class TokenTest : public ConfigDirTest {
 protected:
  std::string Warning() const {
    return "Warning: no system keyring available; storing the token in " + file_.string() + "\n";
  }

  ScopedMemoryStore keyring_;
};

TEST_F(TokenTest, LoginStoresTheTokenInTheKeyringUnderTheNormalisedHost) {
  Config config;
  config.Hosts["https://example.com/"].Organization = "org-1";
  std::ostringstream warnings;
  ASSERT_TRUE(StoreToken(config, "https://example.com/", "secret", false, warnings).has_value());
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(config.Hosts.at("https://example.com/"), (HostConfig{"", "org-1"}));
  EXPECT_EQ(keyring_.items, (std::map<std::string, std::string>{{"example.com", "secret"}}));

  // After the save and the next load, the commands find it again.
  config.ActiveHost = "https://example.com/";
  ASSERT_TRUE(config.Save().has_value());
  auto loaded = Load();
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message();
  EXPECT_EQ(loaded->Hosts.at("example.com"), (HostConfig{"", "org-1"}));
  auto chosen = loaded->DefaultHost();
  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(chosen->name, "example.com");
  EXPECT_EQ(chosen->config, (HostConfig{"secret", "org-1"}));
  EXPECT_EQ(HasToken("example.com", loaded->Hosts.at("example.com")), true);
}

TEST_F(TokenTest, WithoutAKeyringTheTokenGoesToTheFileWithOneWarning) {
  keyring_.MakeUnavailable();
  Config config;
  std::ostringstream warnings;
  ASSERT_TRUE(StoreToken(config, "example.com", "secret", false, warnings).has_value());
  EXPECT_EQ(warnings.str(), Warning());
  EXPECT_EQ(config.Hosts.at("example.com"), (HostConfig{"secret", ""}));
}

TEST_F(TokenTest, InsecureStorageWritesTheFileWithoutTouchingTheKeyring) {
  Config config;
  config.Hosts["example.com"] = {"", "org-1"};
  std::ostringstream warnings;
  ASSERT_TRUE(StoreToken(config, "example.com", "secret", true, warnings).has_value());
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(config.Hosts.at("example.com"), (HostConfig{"secret", "org-1"}));
  EXPECT_EQ(keyring_.calls, 0);
}

TEST_F(TokenTest, ABrokenKeyringFailsTheLoginAndChangesNothing) {
  keyring_.failure = Error("the keyring daemon crashed");
  Config config;
  config.Hosts["example.com"] = {"old", "org-1"};
  const Config before = config;
  std::ostringstream warnings;
  auto stored = StoreToken(config, "new.example", "secret", false, warnings);
  ASSERT_FALSE(stored.has_value());
  EXPECT_EQ(stored.error().message(),
            "cannot store the token in the system keyring: the keyring daemon crashed");
  EXPECT_EQ(config, before);
  EXPECT_EQ(warnings.str(), "");
}

// A file written before tokens went to the keyring keeps its token in the
// entry: it is used as it is, and the next login to that host moves it.
TEST_F(TokenTest, FileFromAnEarlierVersionWorksAndMovesToTheKeyringAtLogin) {
  fs::create_directories(dir_);
  std::ofstream(file_) << "active_host: example.com\n"
                          "hosts:\n"
                          "    example.com:\n"
                          "        token: file-token\n"
                          "        organization: org-1\n";
  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  auto chosen = config->DefaultHost();
  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(chosen->config, (HostConfig{"file-token", "org-1"}));
  EXPECT_EQ(HasToken("example.com", config->Hosts.at("example.com")), true);
  EXPECT_EQ(keyring_.calls, 0) << "the keyring was asked for a token the file has";

  std::ostringstream warnings;
  config->Hosts["example.com"] = {"", ""};
  ASSERT_TRUE(StoreToken(*config, "example.com", "new-token", false, warnings).has_value());
  ASSERT_TRUE(config->Save().has_value());
  EXPECT_EQ(keyring_.items, (std::map<std::string, std::string>{{"example.com", "new-token"}}));
  EXPECT_EQ(Load().value().Hosts.at("example.com"), (HostConfig{"", ""}));
}

TEST_F(TokenTest, DefaultHostAsksTheKeyringOnlyForAStoredEntryWithoutToken) {
  struct Case {
    std::string name;
    std::optional<std::string> env_host, env_token;
    std::map<std::string, HostConfig> hosts;
    std::string want_host, want_token;
    bool asks_keyring;
  };
  const std::vector<Case> cases = {
      {"entry without token", {}, {}, {{"a.example", {"", "org"}}}, "a.example", "ring-a", true},
      {"entry with token", {}, {}, {{"a.example", {"file", "org"}}}, "a.example", "file", false},
      {"VARNU_TOKEN wins", {}, "env", {{"a.example", {"", "org"}}}, "a.example", "env", false},
      {"VARNU_HOST stored without token", "b.example", {}, {{"b.example", {"", ""}}}, "b.example",
       "ring-b", true},
      {"VARNU_HOST stored with token", "b.example", {}, {{"b.example", {"file", ""}}},
       "b.example", "file", false},
      {"VARNU_HOST and VARNU_TOKEN", "b.example", "env", {{"b.example", {"", ""}}}, "b.example",
       "env", false},
      {"VARNU_HOST not stored", "b.example", {}, {{"a.example", {"", ""}}}, "b.example", "",
       false},
      {"stored, keyring has none", {}, {}, {{"c.example", {"", ""}}}, "c.example", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env_.Set("VARNU_HOST", c.env_host);
    env_.Set("VARNU_TOKEN", c.env_token);
    keyring_.items = {{"a.example", "ring-a"}, {"b.example", "ring-b"}};
    keyring_.calls = 0;
    Config config;
    config.Hosts = c.hosts;

    auto chosen = config.DefaultHost();
    ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
    EXPECT_EQ(chosen->name, c.want_host);
    EXPECT_EQ(chosen->config.Token, c.want_token);
    EXPECT_EQ(keyring_.calls > 0, c.asks_keyring);
    EXPECT_EQ(config.Hosts, c.hosts) << "DefaultHost changed the record";
  }
}

TEST_F(TokenTest, DefaultHostWithoutAKeyringGivesTheEmptyToken) {
  keyring_.MakeUnavailable();
  Config config;
  config.Hosts["a.example"] = {"", "org"};
  auto chosen = config.DefaultHost();
  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(chosen->config, (HostConfig{"", "org"}));
  EXPECT_EQ(HasToken("a.example", config.Hosts.at("a.example")), false);
}

TEST_F(TokenTest, AKeyringThatCannotBeReadFailsDefaultHostAndStatus) {
  keyring_.failure = Error("the keyring daemon crashed");
  Config config;
  config.Hosts["a.example"] = {"", "org"};
  const std::string want =
      "cannot read the token from the system keyring: the keyring daemon crashed";
  auto chosen = config.DefaultHost();
  ASSERT_FALSE(chosen.has_value());
  EXPECT_EQ(chosen.error().message(), want);
  auto has = HasToken("a.example", config.Hosts.at("a.example"));
  ASSERT_FALSE(has.has_value());
  EXPECT_EQ(has.error().message(), want);
}

TEST_F(TokenTest, LogoutRemovesTheKeyringItem) {
  keyring_.items = {{"a.example", "ring-a"}, {"b.example", "ring-b"}};
  ASSERT_TRUE(ForgetToken("a.example").has_value());
  ASSERT_TRUE(ForgetToken("gone.example").has_value()) << "nothing to remove is no error";
  EXPECT_EQ(keyring_.items, (std::map<std::string, std::string>{{"b.example", "ring-b"}}));

  keyring_.MakeUnavailable();
  EXPECT_TRUE(ForgetToken("b.example").has_value()) << "no keyring is no error";

  keyring_.failure = Error("the keyring daemon crashed");
  auto forgot = ForgetToken("b.example");
  ASSERT_FALSE(forgot.has_value());
  EXPECT_EQ(forgot.error().message(),
            "cannot remove the token from the system keyring: the keyring daemon crashed");
}

// The system's own store on a machine without a session bus (CI, SSH,
// containers): login falls back to the file at once.
class NoKeyringTest : public ConfigDirTest {};

TEST_F(NoKeyringTest, LoginFallsBackToTheFileWhenThereIsNoSessionBus) {
  env_.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  env_.Set("XDG_RUNTIME_DIR", home_.string());
  Config config;
  std::ostringstream warnings;
  ASSERT_TRUE(StoreToken(config, "example.com", "secret", false, warnings).has_value());
  EXPECT_EQ(warnings.str(),
            "Warning: no system keyring available; storing the token in " + file_.string() + "\n");
  EXPECT_EQ(config.Hosts.at("example.com"), (HostConfig{"secret", ""}));
  EXPECT_TRUE(ForgetToken("example.com").has_value());
  EXPECT_EQ(KeyringToken("example.com"), "");
}

}  // namespace
}  // namespace vrn::config
