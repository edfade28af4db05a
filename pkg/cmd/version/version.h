#pragma once

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::version {

std::unique_ptr<command::Command> NewCmdVersion(cmdutil::Factory& factory);

// The version line on the factory's output: the action of both `vrn version`
// and `vrn --version`.
void PrintVersion(const cmdutil::Factory& factory);

}  // namespace vrn::cmd::version
