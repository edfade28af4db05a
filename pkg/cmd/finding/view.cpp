#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/finding/finding_record.h"

namespace vrn::cmd::finding {
namespace {

const char* const kViewFinding = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Finding {
      id
      referenceId
      kind
      description
      source
      identifiedOn
      rootCause
      correctiveAction
      owner {
        id
        fullName
      }
      dueDate
      status
      priority
      risk {
        id
        name
      }
      effectivenessCheck
      createdAt
      updatedAt
    }
  }
}
)";

// A date line when the date is there; text that is no timestamp shows as
// received.
void OptionalTime(cmdutil::DetailSheet& sheet, std::string_view label, const cmdutil::Json& value) {
  std::string text = cmdutil::CellText(value);
  if (!text.empty()) sheet.Line(label, cmdutil::FormatTime(text));
}

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& finding) {
  sheet.Title(cmdutil::CellText(finding["referenceId"]));
  const cmdutil::RecordType& type = FindingRecord();
  auto label = [&](std::string_view field) { return cmdutil::SheetLabel(type, field); };
  sheet.Line(label("id"), cmdutil::CellText(finding["id"]));
  sheet.Line(label("kind"), cmdutil::CellText(finding["kind"]));
  sheet.Line(label("status"), cmdutil::CellText(finding["status"]));
  sheet.Line(label("priority"), cmdutil::CellText(finding["priority"]));
  sheet.Nested(label("owner"), finding["owner"], "fullName");
  sheet.Optional(label("description"), finding["description"]);
  sheet.Optional(label("source"), finding["source"]);
  OptionalTime(sheet, label("identifiedOn"), finding["identifiedOn"]);
  OptionalTime(sheet, label("dueDate"), finding["dueDate"]);
  sheet.Optional(label("rootCause"), finding["rootCause"]);
  sheet.Optional(label("correctiveAction"), finding["correctiveAction"]);
  sheet.Nested(label("risk"), finding["risk"]);
  sheet.Optional(label("effectivenessCheck"), finding["effectivenessCheck"]);
  sheet.Blank();
  sheet.Timestamps(finding);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewFinding,
       .thing = "finding",
       .declared = &FindingRecord(),
       .record = cmdutil::Pick(FindingRecord(), {"id", "referenceId", "kind", "description", "source", "identifiedOn",
                                                 "rootCause", "correctiveAction", "owner", "dueDate", "status",
                                                 "priority", "risk", "effectivenessCheck", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a finding");
  cmdutil::CompleteIDArgument(*cmd, factory, FindingIDs());
  return cmd;
}

}  // namespace vrn::cmd::finding
