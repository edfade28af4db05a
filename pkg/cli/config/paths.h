#pragma once

#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::config {

// The directory of vrn's files: "vrn" inside the user's configuration
// directory (on macOS $HOME/Library/Application Support, elsewhere
// $XDG_CONFIG_HOME or $HOME/.config).
Result<std::string> ConfigDir();

// The configuration file, config.yaml in ConfigDir().
Result<std::string> ConfigPath();

}  // namespace vrn::config
