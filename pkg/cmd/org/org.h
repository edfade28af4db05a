#pragma once

// `vrn org`: the organizations the signed-in person belongs to.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::org {

std::unique_ptr<command::Command> NewCmdOrg(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);

// The organizations the signed-in person belongs to, by the ID --org takes.
cmdutil::IDList OrganizationIDs();

}  // namespace vrn::cmd::org
