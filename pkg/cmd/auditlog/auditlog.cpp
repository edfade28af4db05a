#include "pkg/cmd/auditlog/auditlog.h"

namespace vrn::cmd::auditlog {

std::unique_ptr<command::Command> NewCmdAuditLog(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "audit-log <command>";
  cmd->Short = "Manage audit log entries";
  cmd->AddCommandsLater([&factory](command::Command& group) {
    group.AddCommand(NewCmdList(factory));
    group.AddCommand(NewCmdView(factory));
  });
  return cmd;
}

}  // namespace vrn::cmd::auditlog
