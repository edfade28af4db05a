#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/framework/framework_record.h"
#include "pkg/cmd/org/org.h"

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

const cmdutil::ListDefinition kList = {
    .document = kListFrameworks,
    .things = "frameworks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "frameworks",
    .order_fields = {"CREATED_AT"},
    .declared = &FrameworkRecord(),
    .record = cmdutil::Pick(FrameworkRecord(), {"id", "name", "description"}),
    .columns = {{"ID", "id"},
                {"NAME", "name", nullptr, cmdutil::Cut::kFreeText},
                {"DESCRIPTION", "description", nullptr, cmdutil::Cut::kFreeText}},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewOrganizationListCommand(factory, kList, "List frameworks in an organization");
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList FrameworkIDs() { return {.list = &kList}; }

}  // namespace vrn::cmd::framework
