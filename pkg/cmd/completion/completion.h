#pragma once

// `vrn completion <shell>`: the completion script of the whole tree.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::completion {

std::unique_ptr<command::Command> NewCmdCompletion(cmdutil::Factory& factory);

}  // namespace vrn::cmd::completion
