#pragma once

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::root {

std::unique_ptr<command::Command> NewCmdRoot(cmdutil::Factory& factory);

}  // namespace vrn::cmd::root
