// The Secret Service store where there is no Secret Service to reach. The
// store at work against a real one is tested in test/keyring, which runs
// inside a private keyring.
#ifndef __APPLE__

#include "pkg/cli/keyring/secret_service.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::keyring {
namespace {

namespace fs = std::filesystem;

// Each test starts without a session bus address and with an empty
// runtime directory; the variables are restored afterwards.
class NoSecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    std::string pattern = (fs::temp_directory_path() / "vrn-keyring-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    runtime_dir_ = pattern;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    std::error_code ignored;
    fs::remove_all(runtime_dir_, ignored);
  }

  // Every call of the store fails as "no keyring", with message.
  void ExpectUnavailable(Store& store, const std::string& message) {
    auto got = store.Get("example.com");
    ASSERT_FALSE(got.has_value());
    EXPECT_TRUE(got.error().Is(kUnavailable));
    EXPECT_EQ(got.error().message(), message);
    for (Status status : {store.Set("example.com", "token"), store.Delete("example.com")}) {
      ASSERT_FALSE(status.has_value());
      EXPECT_TRUE(status.error().Is(kUnavailable));
      EXPECT_EQ(status.error().message(), message);
    }
  }

  static constexpr const char* kVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
  std::vector<std::optional<std::string>> saved_;
  fs::path runtime_dir_;
};

// Without a bus the store gives up at once, before loading libsecret
// (whose absence would otherwise be the message).
TEST_F(NoSecretServiceTest, NoSessionBusMeansNoKeyring) {
  const std::vector<std::pair<std::string, std::function<void()>>> setups = {
      {"no runtime directory", [] { unsetenv("XDG_RUNTIME_DIR"); }},
      {"empty runtime directory", [] { setenv("XDG_RUNTIME_DIR", "", 1); }},
      {"empty bus address", [] { setenv("DBUS_SESSION_BUS_ADDRESS", "", 1); }},
      {"runtime directory without a bus", [] {}},
      {"a file named bus that is no socket",
       [this] { std::ofstream(runtime_dir_ / "bus") << "not a socket"; }},
  };
  for (const auto& [name, setup] : setups) {
    SCOPED_TRACE(name);
    setup();
    auto store = NewSecretServiceStore("libsecret-missing.so.0");
    ExpectUnavailable(*store, "no D-Bus session bus");
  }
}

TEST_F(NoSecretServiceTest, MissingLibsecretMeansNoKeyring) {
  // A bus socket in the runtime directory, as a user session has.
  const fs::path bus = runtime_dir_ / "bus";
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(bus.string().size(), sizeof address.sun_path);
  bus.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  auto store = NewSecretServiceStore("libsecret-missing.so.0");
  ExpectUnavailable(*store,
                    "cannot load libsecret: libsecret-missing.so.0: cannot open shared object "
                    "file: No such file or directory");
  close(fd);
}

// A bus address left over from a session that has ended, as an SSH login
// can inherit: libsecret is loaded, cannot connect, and that means no
// keyring rather than a failure.
TEST_F(NoSecretServiceTest, UnreachableBusMeansNoKeyring) {
  const std::string address = "unix:path=" + (runtime_dir_ / "gone").string();
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  auto store = NewSecretServiceStore("libsecret-1.so.0");
  auto got = store->Get("example.com");
  ASSERT_FALSE(got.has_value());
  EXPECT_TRUE(got.error().Is(kUnavailable)) << got.error().message();
  EXPECT_NE(got.error().message().find("Could not connect"), std::string::npos)
      << got.error().message();
  auto set = store->Set("example.com", "token");
  ASSERT_FALSE(set.has_value());
  EXPECT_TRUE(set.error().Is(kUnavailable)) << set.error().message();
}

}  // namespace
}  // namespace vrn::keyring

#endif  // __APPLE__
