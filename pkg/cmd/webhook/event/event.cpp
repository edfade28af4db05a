#include "pkg/cmd/webhook/event/event.h"

namespace vrn::cmd::webhook::event {

std::unique_ptr<command::Command> NewCmdEvent(cmdutil::Factory& factory, const cmdutil::IDList& webhooks) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "event <command>";
  cmd->Short = "Manage webhook events";
  cmd->AddCommand(NewCmdList(factory, webhooks));
  return cmd;
}

}  // namespace vrn::cmd::webhook::event
