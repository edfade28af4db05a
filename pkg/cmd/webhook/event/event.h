#pragma once

// `vrn webhook event`: the events the platform recorded for one webhook
// subscription. Read-only.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::webhook::event {

// `webhooks` completes the subscription whose events are listed: the
// webhook group gives its own list, so that this subgroup needs nothing of it.
std::unique_ptr<command::Command> NewCmdEvent(cmdutil::Factory& factory, const cmdutil::IDList& webhooks);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory, const cmdutil::IDList& webhooks);

}  // namespace vrn::cmd::webhook::event
