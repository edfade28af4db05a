#pragma once

// `vrn auth`: sign in to Varnu hosts, sign out again, switch between the
// stored ones, and show what is stored, without ever showing a token.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::auth {

std::unique_ptr<command::Command> NewCmdAuth(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdLogin(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdLogout(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdStatus(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdSwitch(cmdutil::Factory& factory);

}  // namespace vrn::cmd::auth
