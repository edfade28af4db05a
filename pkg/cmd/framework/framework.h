#pragma once

// `vrn framework`: the compliance frameworks of an organization.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::framework {

std::unique_ptr<command::Command> NewCmdFramework(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// The IDs of the default organization's frameworks, for completion.
cmdutil::IDList FrameworkIDs();

}  // namespace vrn::cmd::framework
