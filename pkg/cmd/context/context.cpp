#include "pkg/cmd/context/context.h"

namespace vrn::cmd::context {

std::unique_ptr<command::Command> NewCmdContext(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "context <command>";
  cmd->Short = "Manage organization context";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdGet(factory));
    group.AddCommand(NewCmdUpdate(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::context
