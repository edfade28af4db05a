#include "pkg/cmd/soa/soa.h"

#include "pkg/cmd/soa/statement/statement.h"

namespace vrn::cmd::soa {

std::unique_ptr<command::Command> NewCmdSoa(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "soa <command>";
  cmd->Short = "Manage statements of applicability";
  cmd->AddCommand(NewCmdList(factory));
  cmd->AddCommand(NewCmdCreate(factory));
  cmd->AddCommand(NewCmdView(factory));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdDelete(factory));
  cmd->AddCommand(statement::NewCmdStatement(factory, SoaIDs()));
  return cmd;
}

}  // namespace vrn::cmd::soa
