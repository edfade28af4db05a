#include "pkg/cmd/soa/soa.h"

#include "pkg/cmd/soa/statement/statement.h"

namespace vrn::cmd::soa {

std::unique_ptr<command::Command> NewCmdSoa(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "soa <command>";
  cmd->Short = "Manage statements of applicability";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
    group.AddCommand(statement::NewCmdStatement(factory, SoaIDs()));
  });
  return cmd;
}

}  // namespace vrn::cmd::soa
