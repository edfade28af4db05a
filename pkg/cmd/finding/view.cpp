#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/finding/finding.h"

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
  sheet.Line("ID:", cmdutil::CellText(finding["id"]));
  sheet.Line("Kind:", cmdutil::CellText(finding["kind"]));
  sheet.Line("Status:", cmdutil::CellText(finding["status"]));
  sheet.Line("Priority:", cmdutil::CellText(finding["priority"]));
  sheet.Nested("Owner:", finding["owner"], "fullName");
  sheet.Optional("Description:", finding["description"]);
  sheet.Optional("Source:", finding["source"]);
  OptionalTime(sheet, "Identified On:", finding["identifiedOn"]);
  OptionalTime(sheet, "Due Date:", finding["dueDate"]);
  sheet.Optional("Root Cause:", finding["rootCause"]);
  sheet.Optional("Corrective Action:", finding["correctiveAction"]);
  sheet.Nested("Risk:", finding["risk"]);
  sheet.Optional("Effectiveness Check:", finding["effectivenessCheck"]);
  sheet.Blank();
  sheet.Timestamps(finding);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewFinding,
       .thing = "finding",
       .type = "Finding",
       .record = {cmdutil::Text("id"), cmdutil::Text("referenceId"), cmdutil::Text("kind"),
                  cmdutil::NullableText("description"), cmdutil::NullableText("source"),
                  cmdutil::NullableText("identifiedOn"), cmdutil::NullableText("rootCause"),
                  cmdutil::NullableText("correctiveAction"),
                  // An absent owner reads as two empty texts, so the line still shows.
                  cmdutil::Record("owner", {cmdutil::Text("id"), cmdutil::Text("fullName")}),
                  cmdutil::NullableText("dueDate"), cmdutil::Text("status"), cmdutil::Text("priority"),
                  cmdutil::NullableRecord("risk", {cmdutil::Text("id"), cmdutil::Text("name")}),
                  cmdutil::NullableText("effectivenessCheck"), cmdutil::Text("createdAt"),
                  cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a finding");
  cmdutil::CompleteIDArgument(*cmd, factory, FindingIDs());
  return cmd;
}

}  // namespace vrn::cmd::finding
