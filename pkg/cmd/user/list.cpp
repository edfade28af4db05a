#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/user/user.h"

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

const cmdutil::ListSpec kList = {
    .document = kListUsers,
    .things = "users",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "profiles",
    .order_fields = {"FULL_NAME", "CREATED_AT", "KIND"},
    .record = {cmdutil::Text("id"), cmdutil::Text("fullName"), cmdutil::Text("emailAddress"), cmdutil::Text("state"),
               cmdutil::NullableText("kind"), cmdutil::NullableText("position")},
    .columns = {{"ID", "id"},
                {"NAME", "fullName"},
                {"EMAIL", "emailAddress"},
                {"STATE", "state"},
                {"KIND", "kind"},
                {"POSITION", "position"}},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List users in an organization";
  cmd->Example =
      "  # List users in the default organization\n"
      "  vrn user list\n"
      "\n"
      "  # List only active users as JSON\n"
      "  vrn user ls --active --output json";
  cmd->ArgsRule = command::args::None();
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto active = std::make_shared<bool>(false);
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Flags().Bool(active.get(), "active", 0, false, "Exclude users whose contract has ended");
  cmd->Run = [&factory, org, active, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, *org); !status) return status;
    // Without --active no filter at all is sent, never a false one.
    cmdutil::Json filter = nullptr;
    if (*active) filter = {{"excludeContractEnded", true}};
    return cmdutil::RunList(factory, *session, kList, *flags, *org, filter);
  };
  return cmd;
}

}  // namespace vrn::cmd::user
