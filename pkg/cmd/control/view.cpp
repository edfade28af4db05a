#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/control/control_record.h"

namespace vrn::cmd::control {
namespace {

const char* const kViewControl = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Control {
      id
      sectionTitle
      name
      description
      bestPractice
      implemented
      notImplementedJustification
      framework {
        id
        name
      }
      createdAt
      updatedAt
    }
  }
}
)";

// "Implemented" or "Not implemented"; a state this program does not know
// reads as the server gives it.
std::string Implementation(const cmdutil::Json& state) {
  if (state == "IMPLEMENTED") return "Implemented";
  if (state == "NOT_IMPLEMENTED") return "Not implemented";
  return cmdutil::CellText(state);
}

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& control) {
  sheet.Title(cmdutil::CellText(control["name"]));
  const cmdutil::RecordType& type = ControlRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(control["id"]));
  sheet.Line(cmdutil::SheetLabel(type, "sectionTitle"), cmdutil::CellText(control["sectionTitle"]));
  sheet.Nested(cmdutil::SheetLabel(type, "framework"), control["framework"]);
  sheet.Optional(cmdutil::SheetLabel(type, "description"), control["description"]);
  sheet.Line(cmdutil::SheetLabel(type, "bestPractice"), YesNo(control["bestPractice"] == true));
  sheet.Line(cmdutil::SheetLabel(type, "implemented"), Implementation(control["implemented"]));
  sheet.Optional(cmdutil::SheetLabel(type, "notImplementedJustification"), control["notImplementedJustification"]);
  sheet.Blank();
  sheet.Timestamps(control);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  return cmdutil::NewViewCommand(
      factory,
      {.document = kViewControl,
       .thing = "control",
       .declared = &ControlRecord(),
       .record =
           cmdutil::Pick(ControlRecord(), {"id", "sectionTitle", "name", "description", "bestPractice", "implemented",
                                           "notImplementedJustification", "framework", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a control");
}

}  // namespace vrn::cmd::control
