#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/user/user_record.h"

namespace vrn::cmd::user {
namespace {

const char* const kViewUser = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Profile {
      id
      fullName
      emailAddress
      state
      additionalEmailAddresses
      kind
      position
      contractStartDate
      contractEndDate
      createdAt
      updatedAt
    }
  }
}
)";

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& profile) {
  sheet.Title(cmdutil::CellText(profile["fullName"]));
  const cmdutil::RecordType& type = UserRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(profile["id"]));
  sheet.Line(cmdutil::SheetLabel(type, "emailAddress"), cmdutil::CellText(profile["emailAddress"]));
  sheet.Line(cmdutil::SheetLabel(type, "state"), cmdutil::CellText(profile["state"]));
  sheet.Optional(cmdutil::SheetLabel(type, "kind"), profile["kind"]);
  sheet.Optional(cmdutil::SheetLabel(type, "position"), profile["position"]);
  const cmdutil::Json& emails = profile["additionalEmailAddresses"];
  if (emails.is_array() && !emails.empty()) {
    sheet.Blank();
    sheet.Heading(cmdutil::DeclaredField(type.fields, "additionalEmailAddresses")->label);
    for (const cmdutil::Json& email : emails) sheet.Item(cmdutil::CellText(email));
  }
  sheet.Blank();
  // Contract dates are shown as recorded, and also when recorded empty.
  if (!profile["contractStartDate"].is_null()) {
    sheet.Line(cmdutil::SheetLabel(type, "contractStartDate"), cmdutil::CellText(profile["contractStartDate"]));
  }
  if (!profile["contractEndDate"].is_null()) {
    sheet.Line(cmdutil::SheetLabel(type, "contractEndDate"), cmdutil::CellText(profile["contractEndDate"]));
  }
  sheet.Timestamps(profile);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewUser,
       .thing = "user",
       .declared = &UserRecord(),
       .record =
           cmdutil::Pick(UserRecord(), {"id", "fullName", "emailAddress", "state", "additionalEmailAddresses", "kind",
                                        "position", "contractStartDate", "contractEndDate", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a user");
  cmdutil::CompleteIDArgument(*cmd, factory, UserIDs());
  return cmd;
}

}  // namespace vrn::cmd::user
