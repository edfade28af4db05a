#pragma once

// The command tree of varnuctl, the admin tool: a converter with no server,
// configuration or prompts behind it.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::varnuctl::root {

std::unique_ptr<command::Command> NewCmdRoot(cmdutil::Factory& factory);

}  // namespace vrn::varnuctl::root
