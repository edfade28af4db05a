#include "pkg/cmd/risk/risk.h"

namespace vrn::cmd::risk {

std::unique_ptr<command::Command> NewCmdRisk(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "risk <command>";
  cmd->Short = "Manage risks";
  cmd->AddCommand(NewCmdList(factory));
  cmd->AddCommand(NewCmdCreate(factory));
  cmd->AddCommand(NewCmdView(factory));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdDelete(factory));
  return cmd;
}

}  // namespace vrn::cmd::risk
