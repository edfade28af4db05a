#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/framework/framework_record.h"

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
  const cmdutil::RecordType& type = FrameworkRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(framework["id"]));
  sheet.Optional(cmdutil::SheetLabel(type, "description"), framework["description"]);
  sheet.Blank();
  sheet.Timestamps(framework);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewFramework,
       .thing = "framework",
       .declared = &FrameworkRecord(),
       .record = cmdutil::Pick(FrameworkRecord(), {"id", "name", "description", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a framework");
  cmdutil::CompleteIDArgument(*cmd, factory, FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::framework
