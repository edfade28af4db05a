#pragma once

#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::browse {

// Starts a web browser on address and returns without waiting for it. With
// a configured browser command the system shell runs it as
// `sh -c '<browser> "$0"' <address>`: the address is the shell's $0, a
// separate argument, and never part of the shell's text. Without one the
// system's URL opener (open on macOS, xdg-open elsewhere) gets the address
// as its only argument. The program's standard streams are the null
// device. Fails only when the program cannot be started.
Status OpenBrowser(const std::string& address, const std::string& browser);

}  // namespace vrn::cmd::browse
