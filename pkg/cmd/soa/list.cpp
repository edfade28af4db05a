#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/soa/soa.h"

namespace vrn::cmd::soa {
namespace {

const char* const kListStatesOfApplicability = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: StateOfApplicabilityOrder) {
  node(id: $id) {
    __typename
    ... on Organization {
      statesOfApplicability(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            name
            createdAt
            updatedAt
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

std::string Created(const cmdutil::Json& soa) { return cmdutil::FormatTime(cmdutil::CellText(soa["createdAt"])); }

const cmdutil::ListSpec kList = {
    .document = kListStatesOfApplicability,
    .things = "statements of applicability",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "statesOfApplicability",
    .order_fields = {"NAME", "CREATED_AT"},
    .record = {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
    // updatedAt is fetched for the JSON output only.
    .columns = {{"ID", "id"}, {"NAME", "name"}, {"CREATED", "createdAt", Created}},
    .limit_things = "items",
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List statements of applicability";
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

}  // namespace vrn::cmd::soa
