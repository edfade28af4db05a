#include "pkg/cmd/config/config.h"

namespace vrn::cmd::config {

std::unique_ptr<command::Command> NewCmdConfig(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "config <command>";
  cmd->Short = "Manage configuration for vrn";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdConfigGet(factory));
    group.AddCommand(NewCmdConfigSet(factory));
    group.AddCommand(NewCmdConfigList(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::config
