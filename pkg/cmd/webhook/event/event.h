#pragma once

// `vrn webhook event`: the events the platform recorded for one webhook
// subscription. Read-only.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::webhook::event {

std::unique_ptr<command::Command> NewCmdEvent(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);

}  // namespace vrn::cmd::webhook::event
