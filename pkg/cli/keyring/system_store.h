#pragma once

#include "pkg/cli/keyring/keyring.h"

namespace vrn::keyring {

// The operating system's keyring, made on first use and kept for the rest
// of the process. Each platform's file defines it: secret_service.cpp on
// Linux, keychain.cpp on macOS.
Store& SystemStore();

}  // namespace vrn::keyring
