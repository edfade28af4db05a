#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::framework {
namespace {

const char* const kViewFramework = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Framework {
      id
      name
      description
      createdAt
      updatedAt
    }
  }
}
)";

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& framework) {
  sheet.Title(cmdutil::CellText(framework["name"]));
  sheet.Line("ID:", cmdutil::CellText(framework["id"]));
  sheet.Optional("Description:", framework["description"]);
  sheet.Blank();
  sheet.Timestamps(framework);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewFramework,
       .thing = "framework",
       .type = "Framework",
       .record = {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::NullableText("description"),
                  cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a framework");
  cmdutil::CompleteIDArgument(*cmd, factory, FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::framework
