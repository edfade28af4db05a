#include "pkg/cmd/auth/auth.h"

namespace vrn::cmd::auth {

std::unique_ptr<command::Command> NewCmdAuth(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "auth <command>";
  cmd->Short = "Authenticate vrn with Varnu";
  cmd->AddCommand(NewCmdLogin(factory));
  cmd->AddCommand(NewCmdLogout(factory));
  cmd->AddCommand(NewCmdStatus(factory));
  cmd->AddCommand(NewCmdSwitch(factory));
  return cmd;
}

}  // namespace vrn::cmd::auth
