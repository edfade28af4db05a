/*
 * Builds the parent `report` command, whose subcommands are added by a callback given to
 * AddCommandsLater; it captures the factory by reference, so the factory must outlive the command.
 */
#include "pkg/cmd/report/report.h"

namespace vrn::cmd::report {

std::unique_ptr<command::Command> NewCmdReport(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "report <command>";
  cmd->Short = "Report on findings, risks and statements of applicability";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdFindings(factory));
    group.AddCommand(NewCmdRisks(factory));
    group.AddCommand(NewCmdSoa(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::report
