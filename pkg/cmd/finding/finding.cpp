#include "pkg/cmd/finding/finding.h"

namespace vrn::cmd::finding {

void AddOrganizationFlags(command::Command& command, std::string& organization) {
  command.Flags().String(&organization, "org", 0, "", "Organization ID");
  command.Flags().String(&organization, "organization", 0, "", "Organization ID (the former name of --org)").hidden =
      true;
}

std::unique_ptr<command::Command> NewCmdFinding(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "finding <command>";
  cmd->Short = "Manage findings";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdCreate(factory));
    group.AddCommand(NewCmdView(factory));
    group.AddCommand(NewCmdUpdate(factory));
    group.AddCommand(NewCmdDelete(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::finding
