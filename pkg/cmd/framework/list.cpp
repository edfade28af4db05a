#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::framework {
namespace {

const char* const kListFrameworks = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: FrameworkOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      frameworks(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            name
            description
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
    .document = kListFrameworks,
    .things = "frameworks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "frameworks",
    .order_fields = {"CREATED_AT"},
    .record = {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::NullableText("description")},
    .columns = {{"ID", "id"}, {"NAME", "name"}, {"DESCRIPTION", "description"}},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List frameworks in an organization";
  cmd->ArgsRule = command::args::None();
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Run = [&factory, org, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, *org); !status) return status;
    return cmdutil::RunList(factory, *session, kList, *flags, *org);
  };
  return cmd;
}

}  // namespace vrn::cmd::framework
