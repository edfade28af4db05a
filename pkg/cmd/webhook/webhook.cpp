#include "pkg/cmd/webhook/webhook.h"

#include "pkg/cmd/webhook/event/event.h"

namespace vrn::cmd::webhook {

std::unique_ptr<command::Command> NewCmdWebhook(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "webhook <command>";
  cmd->Short = "Manage webhook subscriptions";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
    group.AddCommand(event::NewCmdEvent(factory, WebhookIDs()));
  });
  return cmd;
}

}  // namespace vrn::cmd::webhook
