#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/risk/risk_record.h"

namespace vrn::cmd::risk {
namespace {

const char* const kListRisks = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: RiskOrder, $filter: RiskFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      risks(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            name
            category
            treatment
            inherentRiskScore
            residualRiskScore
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
    .document = kListRisks,
    .things = "risks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "risks",
    .order_fields = {"CREATED_AT", "NAME", "CATEGORY", "TREATMENT", "INHERENT_RISK_SCORE", "RESIDUAL_RISK_SCORE"},
    .declared = &RiskRecord(),
    .record =
        cmdutil::Pick(RiskRecord(), {"id", "name", "category", "treatment", "inherentRiskScore", "residualRiskScore"}),
    .columns = {{"ID", "id"},
                {"NAME", "name", nullptr, cmdutil::Cut::kFreeText},
                {"CATEGORY", "category", nullptr, cmdutil::Cut::kFreeText},
                {"TREATMENT", "treatment", nullptr, cmdutil::Cut::kEnumeration},
                {"INHERENT", "inherentRiskScore"},
                {"RESIDUAL", "residualRiskScore"}},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto query = std::make_shared<std::string>();
  auto cmd = cmdutil::NewOrganizationListCommand(
      factory, kList, "List risks in an organization",
      "  # List risks in the default organization\n"
      "  vrn risk list\n"
      "\n"
      "  # Filter risks by name\n"
      "  vrn risk list --filter \"data breach\"\n"
      "\n"
      "  # List risks sorted by inherent score\n"
      "  vrn risk ls --order-by INHERENT_RISK_SCORE --output json",
      [query] {
        return query->empty() ? cmdutil::Json(nullptr) : cmdutil::Json{{"query", *query}};
      });
  cmd->Flags().String(query.get(), "filter", 'q', "", "Filter risks by search query");
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList RiskIDs() { return {.list = &kList}; }

}  // namespace vrn::cmd::risk
