#include "pkg/cmd/auditlog/auditlog.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/view.h"

namespace vrn::cmd::auditlog {
namespace {

const char* const kViewEntry = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on AuditLogEntry {
      id
      actorId
      actorType
      action
      resourceType
      resourceId
      createdAt
    }
  }
}
)";

// An entry has no name and is never changed: a fixed title and no
// "Updated:" line.
void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& entry) {
  sheet.Title("Audit Log Entry");
  sheet.Line("ID:", cmdutil::CellText(entry["id"]));
  sheet.Line("Action:", cmdutil::CellText(entry["action"]));
  sheet.Line("Actor Type:", cmdutil::CellText(entry["actorType"]));
  sheet.Line("Actor ID:", cmdutil::CellText(entry["actorId"]));
  sheet.Line("Resource Type:", cmdutil::CellText(entry["resourceType"]));
  sheet.Line("Resource ID:", cmdutil::CellText(entry["resourceId"]));
  sheet.Blank();
  sheet.Line("Created:", cmdutil::FormatTime(cmdutil::CellText(entry["createdAt"])));
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewEntry,
       .thing = "audit log entry",
       .type = "AuditLogEntry",
       .record = {cmdutil::Text("id"), cmdutil::Text("actorId"), cmdutil::Text("actorType"), cmdutil::Text("action"),
                  cmdutil::Text("resourceType"), cmdutil::Text("resourceId"), cmdutil::Text("createdAt")},
       .sheet = Sheet},
      "View an audit log entry");
  cmd->Example = "  vrn audit-log view <audit-log-entry-id>";
  cmdutil::CompleteIDArgument(*cmd, factory, AuditLogEntryIDs());
  return cmd;
}

}  // namespace vrn::cmd::auditlog
