#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::framework {

std::unique_ptr<command::Command> NewCmdFramework(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "framework <command>";
  cmd->Short = "Manage frameworks";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::framework
