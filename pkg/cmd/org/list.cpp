#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cli/command/args.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/org/org_record.h"

namespace vrn::cmd::org {
namespace {

// The viewer's profiles on the connect endpoint, one per organization. The
// document declares $orderBy for the server's sake; the command never sends it.
const char* const kListOrganizations = R"(
query($first: Int, $after: CursorKey, $orderBy: ProfileOrder, $filter: ProfileFilter) {
  viewer {
    profiles(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
      totalCount
      edges {
        node {
          id
          state
          organization {
            id
            name
          }
          membership {
            role
          }
        }
      }
      pageInfo {
        hasNextPage
        endCursor
      }
    }
  }
}
)";

const cmdutil::ListDefinition kList = {
    .document = kListOrganizations,
    .things = "organizations",
    .parent_type = {},
    .parent_thing = {},
    .connection = {},
    .order_fields = {},
    .declared = &ProfileRecord(),
    .record = cmdutil::Pick(ProfileRecord(), {"id", "state", "organization", "membership"}),
    // The table shows the organization's ID, not the profile's.
    .columns = {{.header = "ID", .field = "organization.id"},
                {.header = "NAME", .field = "organization.name", .cut = cmdutil::Cut::kFreeText},
                {.header = "ROLE", .field = "membership.role", .cut = cmdutil::Cut::kEnumeration}},
    .root_path = {"viewer", "profiles"},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List organizations you have access to";
  cmd->Example =
      "  # List all organizations\n"
      "  vrn org list\n"
      "\n"
      "  # Output as JSON\n"
      "  vrn org ls --output json";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kListOrganizations};
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Run = [&factory, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    // The viewer's organizations are listed whatever organization is stored.
    auto session = cmdutil::NewSession(factory, cmdutil::kConnectEndpoint);
    if (!session) return Fail(session.error());
    return cmdutil::RunList(factory, *session, kList, *flags, "", {{"state", "ACTIVE"}});
  };
  return cmd;
}

// As the table shows them: the organization's ID, not the profile's.
cmdutil::IDList OrganizationIDs() {
  return {.list = &kList,
          .id = {"organization", "id"},
          .name = {"organization", "name"},
          .endpoint = cmdutil::kConnectEndpoint,
          .filter = {{"state", "ACTIVE"}}};
}

}  // namespace vrn::cmd::org
