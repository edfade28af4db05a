#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::framework {

std::unique_ptr<command::Command> NewCmdFramework(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "framework <command>";
  cmd->Short = "Manage frameworks";
  cmd->AddCommand(NewCmdList(factory));
  cmd->AddCommand(NewCmdCreate(factory));
  cmd->AddCommand(NewCmdView(factory));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdDelete(factory));
  return cmd;
}

}  // namespace vrn::cmd::framework
