#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/soa/soa_record.h"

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

const cmdutil::ListDefinition kList = {
    .document = kListStatesOfApplicability,
    .things = "statements of applicability",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "statesOfApplicability",
    .order_fields = {"NAME", "CREATED_AT"},
    .declared = &SoaRecord(),
    .record = cmdutil::Pick(SoaRecord(), {"id", "name", "createdAt", "updatedAt"}),
    // updatedAt is fetched for the JSON output only.
    .columns = {{"ID", "id"},
                {"NAME", "name", nullptr, cmdutil::Cut::kFreeText},
                {"CREATED", "createdAt", cmdutil::TimeCell}},
    .limit_things = "items",
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewOrganizationListCommand(factory, kList, "List statements of applicability");
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList SoaIDs() { return {.list = &kList}; }

}  // namespace vrn::cmd::soa
