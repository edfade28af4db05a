// The Secret Service is Linux's keyring; macOS has the Keychain.
#ifndef __APPLE__

#include "pkg/cli/keyring/secret_service.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "pkg/cli/keyring/libsecret.h"
#include "pkg/cli/keyring/system_store.h"

namespace vrn::keyring {
namespace {

constexpr char kService[] = "vrn";

const SecretSchema& Schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "com.varnu.vrn";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"host", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return schema;
}

Error NoKeyring(std::string message) {
  return Error(std::move(message), std::string(kUnavailable));
}

// Without a bus address and without the bus socket of a user session, GLib
// would try to start a bus through X11 autolaunch, which can hang or start
// stray daemons on a headless machine. Without either there is no keyring.
bool SessionBusExpected() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  if (runtime_dir == nullptr || *runtime_dir == '\0') return false;
  const std::string socket = std::string(runtime_dir) + "/bus";
  struct stat info;
  return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

class SecretServiceStore : public Store {
 public:
  explicit SecretServiceStore(std::string library_file) : library_file_(std::move(library_file)) {}

  Result<std::optional<std::string>> Get(const std::string& host) override {
    auto secret = Connect();
    if (!secret) return Fail(secret.error());
    GError* error = nullptr;
    char* found = (*secret)->password_lookup_sync(&Schema(), nullptr, &error, "service", kService,
                                                  "host", host.c_str(), nullptr);
    // No error and no password: no such item (a locked keyring whose
    // unlocking was refused looks the same).
    if (error != nullptr) return Fail(Failure(**secret, error));
    if (found == nullptr) return std::optional<std::string>();
    std::string token(found);
    (*secret)->password_free(found);
    return std::optional<std::string>(std::move(token));
  }

  Status Set(const std::string& host, const std::string& token) override {
    auto secret = Connect();
    if (!secret) return Fail(secret.error());
    const std::string label = "vrn: " + host;
    GError* error = nullptr;
    // A null collection is the default one (the login keyring). An item
    // with the same attributes is replaced.
    if (!(*secret)->password_store_sync(&Schema(), nullptr, label.c_str(), token.c_str(), nullptr,
                                        &error, "service", kService, "host", host.c_str(),
                                        nullptr)) {
      return Fail(Failure(**secret, error));
    }
    return {};
  }

  Status Delete(const std::string& host) override {
    auto secret = Connect();
    if (!secret) return Fail(secret.error());
    GError* error = nullptr;
    // False without an error means that there was nothing to remove.
    (*secret)->password_clear_sync(&Schema(), nullptr, &error, "service", kService, "host",
                                   host.c_str(), nullptr);
    if (error != nullptr) return Fail(Failure(**secret, error));
    return {};
  }

 private:
  // libsecret, loaded on the first call, or why there is no keyring.
  Result<const Libsecret*> Connect() {
    if (unavailable_) return Fail(*unavailable_);
    if (!SessionBusExpected()) return Fail(NoKeyring("no D-Bus session bus"));
    if (!library_) library_ = OpenLibsecret(library_file_.c_str());
    if (!*library_) return Fail(NoKeyring(library_->error().message()));
    return &**library_;
  }

  // The error for a failed call, freeing the GLib one. Not reaching the
  // service, a locked keyring and a missing default collection all mean
  // that there is no keyring to use; anything else is a real failure.
  Error Failure(const Libsecret& secret, GError* error) {
    if (error == nullptr) return NoKeyring("the keyring refused the request");
    const char* domain_name = secret.quark_to_string(error->domain);
    const std::string_view domain = domain_name != nullptr ? domain_name : "";
    const int code = error->code;
    std::string message = error->message != nullptr ? error->message : "unknown error";
    secret.error_free(error);

    const bool unavailable =
        domain == "g-io-error-quark" || domain == "g-dbus-error-quark" ||
        (domain == "secret-error" &&
         (code == SECRET_ERROR_IS_LOCKED || code == SECRET_ERROR_NO_SUCH_OBJECT));
    if (!unavailable) return Error(std::move(message));
    // A service that failed to start can take the bus's whole call timeout
    // (25 seconds) to say so; later calls in this process do not wait again.
    unavailable_ = NoKeyring(std::move(message));
    return *unavailable_;
  }

  std::string library_file_;
  std::optional<Result<Libsecret>> library_;
  std::optional<Error> unavailable_;
};

}  // namespace

std::unique_ptr<Store> NewSecretServiceStore(std::string library_file) {
  return std::make_unique<SecretServiceStore>(std::move(library_file));
}

Store& SystemStore() {
  static const std::unique_ptr<Store> store = NewSecretServiceStore("libsecret-1.so.0");
  return *store;
}

}  // namespace vrn::keyring

#endif  // __APPLE__
