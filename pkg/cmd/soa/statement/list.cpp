#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/soa/statement/statement.h"
#include "pkg/cmd/soa/statement/statement_record.h"

namespace vrn::cmd::soa::statement {
namespace {

const char* const kListApplicabilityStatements = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ApplicabilityStatementOrder) {
  node(id: $id) {
    __typename
    ... on StateOfApplicability {
      applicabilityStatements(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            applicability
            justification
            control {
              id
              sectionTitle
              name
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
}
)";

const cmdutil::ListDefinition kList = {
    .document = kListApplicabilityStatements,
    .things = "applicability statements",
    .parent_type = "StateOfApplicability",
    .parent_thing = "statement of applicability",
    .connection = "applicabilityStatements",
    .order_fields = {"CREATED_AT", "CONTROL_SECTION_TITLE"},
    .declared = &ApplicabilityStatementRecord(),
    .record = StatementRecord(),
    .columns = {{"ID", "id"},
                {"SECTION", "control.sectionTitle", nullptr, cmdutil::Cut::kFreeText},
                {"CONTROL", "control.name", nullptr, cmdutil::Cut::kFreeText},
                {"APPLICABLE", "applicability",
                 [](std::string_view json) { return std::string(json == "true" ? "Yes" : "No"); },
                 cmdutil::Cut::kEnumeration},
                {"JUSTIFICATION", "justification", nullptr, cmdutil::Cut::kFreeText}},
    .limit_things = "statements",
    .showing_things = "statements",
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory, const cmdutil::IDList& soas) {
  auto cmd = cmdutil::NewChildListCommand(factory, kList, "list <soa-id>", "List applicability statements in a SoA");
  cmdutil::CompleteIDArgument(*cmd, factory, soas);
  return cmd;
}

}  // namespace vrn::cmd::soa::statement
