#pragma once

// API tokens kept in the operating system's keyring instead of the
// configuration file: the Secret Service of the session bus on Linux (GNOME
// Keyring, KWallet, KeePassXC...) and the login Keychain on macOS. One item
// per host, found by the host's name.
//
// Nothing is loaded or contacted until the first call, so commands that
// need no token never pay for the keyring.

#include <optional>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::keyring {

// The kind (Error::Is) of the errors that mean "there is no keyring to use
// here": no session bus, no Secret Service on it, libsecret not installed,
// a locked keyring that could not be unlocked, a dismissed prompt. Callers
// fall back to the configuration file on it. Other failures are real
// errors of a keyring that exists.
inline constexpr std::string_view kUnavailable = "keyring-unavailable";

// The token stored for host, or nullopt when the keyring holds none.
Result<std::optional<std::string>> Get(const std::string& host);

// Stores token for host, replacing the one stored before.
Status Set(const std::string& host, const std::string& token);

// Removes host's token. Removing a token that is not there succeeds.
Status Delete(const std::string& host);

// Where the functions above keep tokens: the system's keyring, unless a
// test puts another store in place with ScopedStore.
class Store {
 public:
  virtual ~Store() = default;
  virtual Result<std::optional<std::string>> Get(const std::string& host) = 0;
  virtual Status Set(const std::string& host, const std::string& token) = 0;
  virtual Status Delete(const std::string& host) = 0;
};

// For tests: Get, Set and Delete use store while this object lives. Not
// for concurrent use; scopes nest.
class ScopedStore {
 public:
  explicit ScopedStore(Store& store);
  ScopedStore(const ScopedStore&) = delete;
  ScopedStore& operator=(const ScopedStore&) = delete;
  ~ScopedStore();

 private:
  Store* previous_;
};

}  // namespace vrn::keyring
