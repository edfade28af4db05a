#include "pkg/cmd/risk/risk.h"

namespace vrn::cmd::risk {

std::unique_ptr<command::Command> NewCmdRisk(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "risk <command>";
  cmd->Short = "Manage risks";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::risk
