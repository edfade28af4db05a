#pragma once

// `vrn soa statement`: the applicability statements inside one statement of
// applicability, each saying whether one control applies and why.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::soa::statement {

std::unique_ptr<command::Command> NewCmdStatement(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdAdd(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdRemove(cmdutil::Factory& factory);

}  // namespace vrn::cmd::soa::statement
