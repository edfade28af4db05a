#include "pkg/cmd/control/control.h"

namespace vrn::cmd::control {

std::unique_ptr<command::Command> NewCmdControl(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "control <command>";
  cmd->Short = "Manage controls";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::control
