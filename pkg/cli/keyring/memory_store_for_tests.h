#pragma once

// An in-memory keyring for unit tests: put it in place with
// keyring::ScopedStore. It records how often it was used, and can be made
// to fail every call, as a keyring that is missing or broken does. Not part
// of the library; only the tests include it.

#include <map>
#include <optional>
#include <string>

#include "pkg/cli/keyring/keyring.h"

namespace vrn::keyring::testing {

class MemoryStore : public Store {
 public:
  Result<std::optional<std::string>> Get(const std::string& host) override {
    ++calls;
    if (failure) return Fail(*failure);
    auto item = items.find(host);
    if (item == items.end()) return std::optional<std::string>();
    return std::optional<std::string>(item->second);
  }

  Status Set(const std::string& host, const std::string& token) override {
    ++calls;
    if (failure) return Fail(*failure);
    items[host] = token;
    return {};
  }

  Status Delete(const std::string& host) override {
    ++calls;
    if (failure) return Fail(*failure);
    items.erase(host);
    return {};
  }

  // Makes every later call fail as a machine without a keyring does.
  void MakeUnavailable() { failure = Error("no D-Bus session bus", std::string(kUnavailable)); }

  std::map<std::string, std::string> items;  // token by host
  std::optional<Error> failure;              // when set, every call fails with it
  int calls = 0;
};

// A MemoryStore that is in place for the lifetime of the object.
class ScopedMemoryStore : public MemoryStore {
 public:
  ScopedMemoryStore() : scope_(*this) {}

 private:
  ScopedStore scope_;
};

}  // namespace vrn::keyring::testing
