#include "pkg/cli/keyring/keyring.h"

#include "pkg/cli/keyring/system_store.h"

namespace vrn::keyring {
namespace {

// The store a test put in place, or null for the system's.
Store* override_store = nullptr;

Store& CurrentStore() { return override_store != nullptr ? *override_store : SystemStore(); }

}  // namespace

Result<std::optional<std::string>> Get(const std::string& host) {
  return CurrentStore().Get(host);
}

Status Set(const std::string& host, const std::string& token) {
  return CurrentStore().Set(host, token);
}

Status Delete(const std::string& host) { return CurrentStore().Delete(host); }

ScopedStore::ScopedStore(Store& store) : previous_(override_store) { override_store = &store; }

ScopedStore::~ScopedStore() { override_store = previous_; }

}  // namespace vrn::keyring
