#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/auditlog/auditlog.h"
#include "pkg/cmd/auditlog/auditlog_record.h"
#include "pkg/cmd/cmdutil/format_time.h"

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
  const cmdutil::RecordType& type = AuditLogEntryRecord();
  for (const char* field : {"id", "action", "actorType", "actorId", "resourceType", "resourceId"}) {
    sheet.Line(cmdutil::SheetLabel(type, field), cmdutil::CellText(entry[field]));
  }
  sheet.Blank();
  sheet.Line(cmdutil::SheetLabel(type, "createdAt"), cmdutil::FormatTime(cmdutil::CellText(entry["createdAt"])));
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewEntry,
       .thing = "audit log entry",
       .declared = &AuditLogEntryRecord(),
       .record = cmdutil::Pick(AuditLogEntryRecord(),
                               {"id", "actorId", "actorType", "action", "resourceType", "resourceId", "createdAt"}),
       .sheet = Sheet},
      "View an audit log entry");
  cmd->Example = "  vrn audit-log view <audit-log-entry-id>";
  cmdutil::CompleteIDArgument(*cmd, factory, AuditLogEntryIDs());
  return cmd;
}

}  // namespace vrn::cmd::auditlog
