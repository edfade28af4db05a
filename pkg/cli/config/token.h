#pragma once

// Where a host's API token is kept. Signing in puts it in the system
// keyring when there is one (pkg/cli/keyring), and the host's entry in
// config.yaml is still written, with an empty token. Without a keyring, or
// when the user chooses the file on purpose, the token is in the entry
// itself, which is also how files written before the keyring have it. A
// reader takes the entry's token when it is not empty, and asks the keyring
// only when it is: so a file from an earlier version works without the
// keyring ever being touched, and commands that need no token never load it.
//
// Keyring items are found by the normalised host name (NormalizeHost), the
// name the entry has once the file is loaded again.

#include <ostream>
#include <string>

#include "pkg/cli/config/config.h"
#include "pkg/cli/error/error.h"

namespace vrn::config {

// For signing in: keeps token for host, creating the entry config.Hosts[host]
// when it is missing (host as typed; the next Load normalises it) and
// leaving its Organization as it is. Does not save: the caller sets the
// rest of the entry and the active host, then calls Save.
// - insecure false: stores the token in the keyring and empties the entry's
//   Token (a token the file held before moves to the keyring). When there
//   is no keyring, puts the token in the entry instead and writes the line
//   "Warning: no system keyring available; storing the token in <path>",
//   <path> being the configuration file, to warnings.
// - insecure true: puts the token in the entry; the keyring is not touched
//   and no warning is written.
// Fails, with the record unchanged, when a keyring exists but cannot store
// the token: "cannot store the token in the system keyring: <cause>".
Status StoreToken(Config& config, const std::string& host, const std::string& token,
                  bool insecure, std::ostream& warnings);

// For signing out: removes host's token from the keyring. Success when the
// keyring holds none or there is no keyring. Fails with "cannot remove the
// token from the system keyring: <cause>"; call it before removing the entry and
// saving, so that a failure leaves the token findable and the file as it was.
Status ForgetToken(const std::string& host);

// For the status listing: whether host (a key of Hosts after Load) has a
// token in either place. An entry with a token answers without the keyring;
// no keyring counts as no token there. Fails with "cannot read the token
// from the system keyring: <cause>".
Result<bool> HasToken(const std::string& host, const HostConfig& entry);

// The keyring's token for host: empty when the keyring holds none or there
// is no keyring. DefaultHost uses it for a stored host whose entry has an
// empty token. Fails with "cannot read the token from the system keyring: <cause>".
Result<std::string> KeyringToken(const std::string& host);

}  // namespace vrn::config
