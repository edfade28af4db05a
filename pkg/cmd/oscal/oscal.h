#pragma once

// `vrn oscal`: the platform's records as OSCAL 1.2.1 JSON documents.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::oscal {

std::unique_ptr<command::Command> NewCmdOscal(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCatalog(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdProfile(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdSsp(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdPoam(cmdutil::Factory& factory);

// The --out flag every verb has.
void AddOutFlag(command::Command& command, std::string& out);

}  // namespace vrn::cmd::oscal
