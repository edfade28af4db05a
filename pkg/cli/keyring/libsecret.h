#pragma once

#ifndef __APPLE__

// libsecret, loaded the first time a token is looked up or stored rather
// than linked into the program: it brings GLib, GIO and a D-Bus connection,
// which commands that need no token should not load. The header gives the
// types; the functions come from this table.

#include <libsecret/secret.h>

#include "pkg/cli/error/error.h"

namespace vrn::keyring {

struct Libsecret {
  decltype(&secret_password_store_sync) password_store_sync;
  decltype(&secret_password_lookup_sync) password_lookup_sync;
  decltype(&secret_password_clear_sync) password_clear_sync;
  decltype(&secret_password_free) password_free;
  decltype(&g_error_free) error_free;
  decltype(&g_quark_to_string) quark_to_string;
};

// Loads the named libsecret file ("libsecret-1.so.0" for the installed
// one). A file that cannot be loaded is left unloaded; a loaded one stays
// for the rest of the process, as GLib cannot be unloaded.
Result<Libsecret> OpenLibsecret(const char* file);

}  // namespace vrn::keyring

#endif  // __APPLE__
