#pragma once

// `vrn control`: the controls of a compliance framework.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::control {

std::unique_ptr<command::Command> NewCmdControl(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// How the best-practice mark reads in tables and sheets.
inline const char* YesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace vrn::cmd::control
