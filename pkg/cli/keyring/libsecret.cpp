// The Secret Service is Linux's keyring; macOS has the Keychain.
#ifndef __APPLE__

#include "pkg/cli/keyring/libsecret.h"

#include "pkg/cli/dynlib/shared_library.h"

namespace vrn::keyring {

Result<Libsecret> OpenLibsecret(const char* file) {
  // The library's lookups also search the libraries libsecret depends on,
  // which is where the GLib functions are.
  auto library = dynlib::SharedLibrary::Open(file, "libsecret");
  if (!library) return Fail(library.error());
  Libsecret secret{};
  for (Status resolved : {
           library->Resolve("secret_password_store_sync", secret.password_store_sync),
           library->Resolve("secret_password_lookup_sync", secret.password_lookup_sync),
           library->Resolve("secret_password_clear_sync", secret.password_clear_sync),
           library->Resolve("secret_password_free", secret.password_free),
           library->Resolve("g_error_free", secret.error_free),
           library->Resolve("g_quark_to_string", secret.quark_to_string),
       }) {
    if (!resolved) {
      library->Close();
      return Fail(resolved.error());
    }
  }
  return secret;
}

}  // namespace vrn::keyring

#endif  // __APPLE__
