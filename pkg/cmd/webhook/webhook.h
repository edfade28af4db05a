#pragma once

// `vrn webhook`: the webhook subscriptions of the signed-in organization,
// and (`webhook event`) the events recorded for each.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::webhook {

std::unique_ptr<command::Command> NewCmdWebhook(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// The IDs of the webhook subscriptions, with their endpoints, for completion.
cmdutil::IDList WebhookIDs();

}  // namespace vrn::cmd::webhook
