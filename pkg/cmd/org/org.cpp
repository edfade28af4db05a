#include "pkg/cmd/org/org.h"

namespace vrn::cmd::org {

std::unique_ptr<command::Command> NewCmdOrg(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "org <command>";
  cmd->Short = "Manage organizations";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::org
