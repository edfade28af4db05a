#pragma once

// `vrn soa`: the statements of applicability of an organization, with the
// applicability statements inside them as the `statement` subgroup.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::soa {

std::unique_ptr<command::Command> NewCmdSoa(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// The IDs of the default organization's statements of applicability, for completion.
cmdutil::IDList SoaIDs();

}  // namespace vrn::cmd::soa
