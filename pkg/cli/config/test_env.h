#pragma once

// Test helpers: environment variables changed for one test, and a fresh
// configuration directory.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pkg/cli/config/paths.h"

namespace vrn::config {

// Sets or unsets environment variables and restores them when it ends.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // An empty optional unsets the variable.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A test whose HOME is a new empty directory, with XDG_CONFIG_HOME,
// VARNU_HOST and VARNU_TOKEN unset; dir_ and file_ are the store's
// directory and file inside it. The user's own keyring is out of reach: the
// session bus is hidden, unless the test runs inside scripts/with-keyring.sh
// (VRN_TEST_KEYRING=1), whose keyring is a throwaway one.
class ConfigDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vrn-config-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    env_.Set("HOME", home_.string());
    env_.Set("XDG_CONFIG_HOME", std::nullopt);
    env_.Set("VARNU_HOST", std::nullopt);
    env_.Set("VARNU_TOKEN", std::nullopt);
    if (const char* private_keyring = std::getenv("VRN_TEST_KEYRING");
        private_keyring == nullptr || std::string(private_keyring) != "1") {
      env_.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
      env_.Set("XDG_RUNTIME_DIR", home_.string());
    }
    dir_ = ConfigDir().value();
    file_ = ConfigPath().value();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  ScopedEnv env_;
  std::filesystem::path home_;
  std::filesystem::path dir_;
  std::filesystem::path file_;
};

}  // namespace vrn::config
