#pragma once

// `vrn soa statement`: the applicability statements inside one statement of
// applicability, each saying whether one control applies and why.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::soa::statement {

// `soas` completes the statement of applicability the commands work in:
// the soa group gives its own list, so that this subgroup needs nothing of it.
std::unique_ptr<command::Command> NewCmdStatement(cmdutil::Factory& factory, const cmdutil::IDList& soas);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory, const cmdutil::IDList& soas);
std::unique_ptr<command::Command> NewCmdAdd(cmdutil::Factory& factory, const cmdutil::IDList& soas);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdRemove(cmdutil::Factory& factory);

}  // namespace vrn::cmd::soa::statement
