#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/soa/soa_record.h"

namespace vrn::cmd::soa {
namespace {

const char* const kViewStateOfApplicability = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      id
      name
      owner {
        ... on PeopleProfile {
          id
          fullName
        }
      }
      createdAt
      updatedAt
    }
  }
}
)";

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& soa) {
  sheet.Title(cmdutil::CellText(soa["name"]));
  const cmdutil::RecordType& type = SoaRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(soa["id"]));
  // The owner always decodes as a record; without a name there is none to show.
  const cmdutil::Json& owner = soa["owner"];
  if (!cmdutil::CellText(cmdutil::SheetRecord(owner)["fullName"]).empty())
    sheet.Nested(cmdutil::SheetLabel(type, "owner"), owner, "fullName");
  sheet.Blank();
  sheet.Timestamps(soa);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd =
      cmdutil::NewViewCommand(factory,
      {.document = kViewStateOfApplicability,
       .thing = "statement of applicability",
                               .declared = &SoaRecord(),
                               .record = cmdutil::Pick(SoaRecord(), {"id", "name", "owner", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a statement of applicability");
  cmdutil::CompleteIDArgument(*cmd, factory, SoaIDs());
  return cmd;
}

}  // namespace vrn::cmd::soa
