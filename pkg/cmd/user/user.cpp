#include "pkg/cmd/user/user.h"

namespace vrn::cmd::user {

std::unique_ptr<command::Command> NewCmdUser(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "user <command>";
  cmd->Short = "Manage users";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdView(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::user
