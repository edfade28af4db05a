#include "pkg/cmd/control/control.h"

namespace vrn::cmd::control {

std::unique_ptr<command::Command> NewCmdControl(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "control <command>";
  cmd->Short = "Manage controls";
  cmd->AddCommand(NewCmdList(factory));
  cmd->AddCommand(NewCmdCreate(factory));
  cmd->AddCommand(NewCmdView(factory));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdDelete(factory));
  return cmd;
}

}  // namespace vrn::cmd::control
