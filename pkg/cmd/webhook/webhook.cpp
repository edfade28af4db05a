#include "pkg/cmd/webhook/webhook.h"

#include "pkg/cmd/webhook/event/event.h"

namespace vrn::cmd::webhook {

std::unique_ptr<command::Command> NewCmdWebhook(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "webhook <command>";
  cmd->Short = "Manage webhook subscriptions";
  cmd->AddCommand(NewCmdList(factory));
  cmd->AddCommand(NewCmdCreate(factory));
  cmd->AddCommand(NewCmdView(factory));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdDelete(factory));
  cmd->AddCommand(event::NewCmdEvent(factory, WebhookIDs()));
  return cmd;
}

}  // namespace vrn::cmd::webhook
