// The Secret Service is Linux's keyring; macOS has the Keychain.
#ifndef __APPLE__

#include "pkg/cli/keyring/libsecret.h"

#include <dlfcn.h>

#include <string>

namespace vrn::keyring {
namespace {

std::string LastDlError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}

template <class Function>
Status Resolve(void* library, const char* name, Function*& slot) {
  // The handle's lookup also searches the libraries libsecret depends on,
  // which is where the GLib functions are.
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return Fail("cannot load libsecret: {}", LastDlError());
  slot = reinterpret_cast<Function*>(symbol);
  return {};
}

}  // namespace

Result<Libsecret> OpenLibsecret(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return Fail("cannot load libsecret: {}", LastDlError());
  Libsecret secret{};
  for (Status resolved : {
           Resolve(library, "secret_password_store_sync", secret.password_store_sync),
           Resolve(library, "secret_password_lookup_sync", secret.password_lookup_sync),
           Resolve(library, "secret_password_clear_sync", secret.password_clear_sync),
           Resolve(library, "secret_password_free", secret.password_free),
           Resolve(library, "g_error_free", secret.error_free),
           Resolve(library, "g_quark_to_string", secret.quark_to_string),
       }) {
    if (!resolved) {
      dlclose(library);
      return Fail(resolved.error());
    }
  }
  return secret;
}

}  // namespace vrn::keyring

#endif  // __APPLE__
