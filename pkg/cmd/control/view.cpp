#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/control/control.h"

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
  sheet.Line("ID:", cmdutil::CellText(control["id"]));
  sheet.Line("Section:", cmdutil::CellText(control["sectionTitle"]));
  sheet.Nested("Framework:", control["framework"]);
  sheet.Optional("Description:", control["description"]);
  sheet.Line("Best Practice:", YesNo(control["bestPractice"] == true));
  sheet.Line("Implementation:", Implementation(control["implemented"]));
  sheet.Optional("Justification:", control["notImplementedJustification"]);
  sheet.Blank();
  sheet.Timestamps(control);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  return cmdutil::NewViewCommand(
      factory,
      {.document = kViewControl,
       .thing = "control",
       .type = "Control",
       .record = {cmdutil::Text("id"), cmdutil::Text("sectionTitle"), cmdutil::Text("name"),
                  cmdutil::NullableText("description"), cmdutil::Bool("bestPractice"),
                  cmdutil::Text("implemented"), cmdutil::NullableText("notImplementedJustification"),
                  cmdutil::Record("framework", {cmdutil::Text("id"), cmdutil::Text("name")}),
                  cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a control");
}

}  // namespace vrn::cmd::control
