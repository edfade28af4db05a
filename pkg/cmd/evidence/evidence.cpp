/*
 * Builds the `evidence` command, whose export and verify subcommands are added by a callback
 * holding a reference to the factory, which must therefore outlive the command.
 */
#include "pkg/cmd/evidence/evidence.h"

namespace vrn::cmd::evidence {

std::unique_ptr<command::Command> NewCmdEvidence(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "evidence <command>";
  cmd->Short = "Export and verify evidence packages";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdExport(factory));
    group.AddCommand(NewCmdVerify(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::evidence
