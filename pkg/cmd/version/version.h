#pragma once

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::version {

std::unique_ptr<command::Command> NewCmdVersion(cmdutil::Factory& factory);

}  // namespace vrn::cmd::version
