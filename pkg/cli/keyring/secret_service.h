#pragma once

#ifndef __APPLE__

#include <memory>
#include <string>

#include "pkg/cli/keyring/keyring.h"

namespace vrn::keyring {

// A store in the Secret Service on the session bus, reached through the
// libsecret loaded from library_file on first use. Each token is an item
// of the default collection with the schema "com.varnu.vrn", the
// attributes service=vrn and host=<host>, and the label "vrn: <host>", so
// `secret-tool lookup service vrn host <host>` finds it too.
std::unique_ptr<Store> NewSecretServiceStore(std::string library_file);

}  // namespace vrn::keyring

#endif  // __APPLE__
