#pragma once

// Helpers for commands to offer the values of their flags to shell
// completion. Flags registered through AddOutputFlag, AddListFlags and
// InputFlag::completions need nothing more; these are for the rest.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmdutil {

// Offers a fixed list for a flag the command already has (its own or
// inherited), each item "value" or "value\tdescription". For a
// comma-separated list flag (StringSlice) completion offers the items again
// after every comma.
void CompleteFlagValues(command::Command& command, std::string_view flag,
                        std::vector<std::string> values);

// The host names stored in the configuration, read only when completion asks
// (for `flag.complete`). A configuration that cannot be read offers nothing.
std::function<std::vector<std::string>()> StoredHosts(Factory& factory);

}  // namespace vrn::cmdutil
