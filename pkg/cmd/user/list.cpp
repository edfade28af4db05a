#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/user/user_record.h"

namespace vrn::cmd::user {
namespace {

const char* const kListUsers = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ProfileOrder, $filter: ProfileFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      profiles(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            fullName
            emailAddress
            state
            kind
            position
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
}
)";

const cmdutil::ListDefinition kList = {
    .document = kListUsers,
    .things = "users",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "profiles",
    .order_fields = {"FULL_NAME", "CREATED_AT", "KIND"},
    .declared = &UserRecord(),
    .record = cmdutil::Pick(UserRecord(), {"id", "fullName", "emailAddress", "state", "kind", "position"}),
    .columns = {{"ID", "id"},
                {"NAME", "fullName", nullptr, cmdutil::Cut::kFreeText},
                {"EMAIL", "emailAddress"},
                {"STATE", "state", nullptr, cmdutil::Cut::kEnumeration},
                {"KIND", "kind", nullptr, cmdutil::Cut::kEnumeration},
                {"POSITION", "position", nullptr, cmdutil::Cut::kFreeText}},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto active = std::make_shared<bool>(false);
  // Without --active no filter at all is sent, never a false one.
  auto cmd = cmdutil::NewOrganizationListCommand(
      factory, kList, "List users in an organization",
      "  # List users in the default organization\n"
      "  vrn user list\n"
      "\n"
      "  # List only active users as JSON\n"
      "  vrn user ls --active --output json",
      [active] {
        return *active ? cmdutil::Json{{"excludeContractEnded", true}} : cmdutil::Json(nullptr);
      });
  cmd->Flags().Bool(active.get(), "active", 0, false, "Exclude users whose contract has ended");
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList UserIDs() { return {.list = &kList, .name = {"fullName"}, .detail = {"emailAddress"}}; }

}  // namespace vrn::cmd::user
