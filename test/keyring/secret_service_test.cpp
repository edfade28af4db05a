// Tokens in a real Secret Service (gnome-keyring on a private session bus),
// through the system store that vrn itself uses. Run through
// scripts/with-keyring.sh; run directly, every test fails instead of
// writing to the user's own keyring.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/test_env.h"
#include "pkg/cli/config/token.h"
#include "pkg/cli/keyring/keyring.h"

namespace vrn::config {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output of a shell command, or nullopt when it failed.
std::optional<std::string> RunShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[256];
  while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// What the keyring holds for host, "(none)" for no item; a failure shows
// as its message.
std::string Stored(const std::string& host) {
  auto token = keyring::Get(host);
  if (!token) return "error: " + token.error().message();
  return token->value_or("(none)");
}

class SecretServiceTest : public ConfigDirTest {
 protected:
  void SetUp() override {
    const char* private_keyring = std::getenv("VRN_TEST_KEYRING");
    ASSERT_TRUE(private_keyring != nullptr && std::string(private_keyring) == "1")
        << "run this program through scripts/with-keyring.sh";
    ConfigDirTest::SetUp();
  }
};

TEST_F(SecretServiceTest, StoresReadsReplacesAndRemovesTokens) {
  EXPECT_EQ(Stored("store.example"), "(none)");

  ASSERT_TRUE(keyring::Set("store.example", "first token").has_value());
  ASSERT_TRUE(keyring::Set("Store.example", "other host").has_value());
  EXPECT_EQ(Stored("store.example"), "first token");
  ASSERT_TRUE(keyring::Set("store.example", "ünïcode-second").has_value());
  EXPECT_EQ(Stored("store.example"), "ünïcode-second");
  EXPECT_EQ(Stored("Store.example"), "other host")
      << "host names differing in letter case are different hosts";

  ASSERT_TRUE(keyring::Delete("store.example").has_value());
  EXPECT_EQ(Stored("store.example"), "(none)");
  EXPECT_TRUE(keyring::Delete("store.example").has_value()) << "removing nothing is no error";
  EXPECT_EQ(Stored("Store.example"), "other host");
  ASSERT_TRUE(keyring::Delete("Store.example").has_value());
}

// Users (and their scripts) find the items with the standard tool.
TEST_F(SecretServiceTest, ItemsAreLabelledAndFoundByHost) {
  // scripts/setup.sh installs it: a machine without it cannot run this test,
  // which must say so rather than pass unseen.
  ASSERT_TRUE(RunShell("command -v secret-tool >/dev/null")) << "secret-tool is not installed";
  ASSERT_TRUE(keyring::Set("tool.example", "tool-token").has_value());
  EXPECT_EQ(RunShell("secret-tool lookup service vrn host tool.example"), "tool-token");
  auto found = RunShell("secret-tool search service vrn host tool.example 2>&1");
  ASSERT_TRUE(found.has_value());
  EXPECT_NE(found->find("label = vrn: tool.example\n"), std::string::npos) << *found;
  EXPECT_NE(found->find("schema = com.varnu.vrn\n"), std::string::npos) << *found;
  ASSERT_TRUE(keyring::Delete("tool.example").has_value());
}

TEST_F(SecretServiceTest, LoginKeepsTheTokenInTheKeyringAndLogoutRemovesIt) {
  // Login, as the auth command does it: entry, token, active host, save.
  Config config = Load().value();
  config.Hosts["https://login.example/"] = {"", "org-1"};
  std::ostringstream warnings;
  auto stored = StoreToken(config, "https://login.example/", "login-token", false, warnings);
  ASSERT_TRUE(stored.has_value()) << stored.error().message();
  config.ActiveHost = "https://login.example/";
  ASSERT_TRUE(config.Save().has_value());
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(ReadAll(file_),
            "active_host: https://login.example/\n"
            "hosts:\n"
            "    https://login.example/:\n"
            "        token: \"\"\n"
            "        organization: org-1\n");

  // A later command finds the token.
  Config later = Load().value();
  auto chosen = later.DefaultHost();
  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(chosen->name, "login.example");
  EXPECT_EQ(chosen->config, (HostConfig{"login-token", "org-1"}));
  EXPECT_EQ(HasToken("login.example", later.Hosts.at("login.example")), true);

  // Logout.
  ASSERT_TRUE(ForgetToken("login.example").has_value());
  EXPECT_EQ(Stored("login.example"), "(none)");
  EXPECT_EQ(HasToken("login.example", later.Hosts.at("login.example")), false);
}

TEST_F(SecretServiceTest, FileFromAnEarlierVersionKeepsWorkingUntilTheNextLogin) {
  fs::create_directories(dir_);
  std::ofstream(file_) << "hosts:\n"
                          "    old.example:\n"
                          "        token: file-token\n"
                          "        organization: \"\"\n";
  // A stale item must not shadow the token the file holds.
  ASSERT_TRUE(keyring::Set("old.example", "stale").has_value());
  Config config = Load().value();
  auto chosen = config.DefaultHost();
  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(chosen->config.Token, "file-token");

  std::ostringstream warnings;
  config.Hosts["old.example"] = {"", ""};
  ASSERT_TRUE(StoreToken(config, "old.example", "new-token", false, warnings).has_value());
  ASSERT_TRUE(config.Save().has_value());
  EXPECT_EQ(Load().value().Hosts.at("old.example").Token, "");
  EXPECT_EQ(Stored("old.example"), "new-token");
  EXPECT_EQ(Load().value().DefaultHost().value().config.Token, "new-token");
  ASSERT_TRUE(ForgetToken("old.example").has_value());
}

// The keyring is there, but this process has no way to the bus: the login
// falls back to the file instead of trying.
TEST_F(SecretServiceTest, WithoutTheBusLoginFallsBackToTheFile) {
  env_.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  env_.Set("XDG_RUNTIME_DIR", home_.string());
  Config config;
  std::ostringstream warnings;
  ASSERT_TRUE(StoreToken(config, "nobus.example", "file-token", false, warnings).has_value());
  EXPECT_EQ(warnings.str(),
            "Warning: no system keyring available; storing the token in " + file_.string() + "\n");
  EXPECT_EQ(config.Hosts.at("nobus.example").Token, "file-token");
}

}  // namespace
}  // namespace vrn::config
