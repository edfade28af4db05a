#pragma once

// `vrn config`: read and change the user settings of the configuration file.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::config {

std::unique_ptr<command::Command> NewCmdConfig(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdConfigGet(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdConfigSet(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdConfigList(cmdutil::Factory& factory);

}  // namespace vrn::cmd::config
