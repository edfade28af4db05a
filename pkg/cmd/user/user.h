#pragma once

// `vrn user`: the people of an organization, read only.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::user {

std::unique_ptr<command::Command> NewCmdUser(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);

// The IDs of the default organization's people, with their names and e-mail addresses, for
// completion (of person flags too).
cmdutil::IDList UserIDs();

}  // namespace vrn::cmd::user
