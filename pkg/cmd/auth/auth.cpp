#include "pkg/cmd/auth/auth.h"

namespace vrn::cmd::auth {

std::unique_ptr<command::Command> NewCmdAuth(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "auth <command>";
  cmd->Short = "Authenticate vrn with Varnu";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdLogin(factory));
    group.AddCommand(NewCmdLogout(factory));
    group.AddCommand(NewCmdStatus(factory));
    group.AddCommand(NewCmdSwitch(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::auth
