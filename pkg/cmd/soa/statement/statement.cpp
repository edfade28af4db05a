#include "pkg/cmd/soa/statement/statement.h"

namespace vrn::cmd::soa::statement {

std::unique_ptr<command::Command> NewCmdStatement(cmdutil::Factory& factory, const cmdutil::IDList& soas) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "statement <command>";
  cmd->Short = "Manage applicability statements in a SoA";
  cmd->AddCommand(NewCmdList(factory, soas));
  cmd->AddCommand(NewCmdAdd(factory, soas));
  cmd->AddCommand(NewCmdUpdate(factory));
  cmd->AddCommand(NewCmdRemove(factory));
  return cmd;
}

}  // namespace vrn::cmd::soa::statement
