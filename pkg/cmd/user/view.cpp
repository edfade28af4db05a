#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/user/user.h"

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
  sheet.Line("ID:", cmdutil::CellText(profile["id"]));
  sheet.Line("Email:", cmdutil::CellText(profile["emailAddress"]));
  sheet.Line("State:", cmdutil::CellText(profile["state"]));
  sheet.Optional("Kind:", profile["kind"]);
  sheet.Optional("Position:", profile["position"]);
  const cmdutil::Json& emails = profile["additionalEmailAddresses"];
  if (emails.is_array() && !emails.empty()) {
    sheet.Blank();
    sheet.Heading("Additional Emails");
    for (const cmdutil::Json& email : emails) sheet.Item(cmdutil::CellText(email));
  }
  sheet.Blank();
  // Contract dates are shown as recorded, and also when recorded empty.
  if (!profile["contractStartDate"].is_null()) {
    sheet.Line("Contract Start:", cmdutil::CellText(profile["contractStartDate"]));
  }
  if (!profile["contractEndDate"].is_null()) {
    sheet.Line("Contract End:", cmdutil::CellText(profile["contractEndDate"]));
  }
  sheet.Timestamps(profile);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewUser,
       .thing = "user",
       .type = "Profile",
       .record = {cmdutil::Text("id"), cmdutil::Text("fullName"), cmdutil::Text("emailAddress"),
                  cmdutil::Text("state"), cmdutil::TextList("additionalEmailAddresses"),
                  cmdutil::NullableText("kind"), cmdutil::NullableText("position"),
                  cmdutil::NullableText("contractStartDate"), cmdutil::NullableText("contractEndDate"),
                  cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a user");
  cmdutil::CompleteIDArgument(*cmd, factory, UserIDs());
  return cmd;
}

}  // namespace vrn::cmd::user
