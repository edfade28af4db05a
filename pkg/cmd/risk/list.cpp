#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/risk/risk.h"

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

const cmdutil::ListSpec kList = {
    .document = kListRisks,
    .things = "risks",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "risks",
    .order_fields = {"CREATED_AT", "NAME", "CATEGORY", "TREATMENT", "INHERENT_RISK_SCORE", "RESIDUAL_RISK_SCORE"},
    .record = {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::Text("category"), cmdutil::Text("treatment"),
               cmdutil::Int("inherentRiskScore"), cmdutil::Int("residualRiskScore")},
    .columns = {{"ID", "id"},
                {"NAME", "name"},
                {"CATEGORY", "category"},
                {"TREATMENT", "treatment"},
                {"INHERENT", "inherentRiskScore"},
                {"RESIDUAL", "residualRiskScore"}},
};

struct Options {
  std::string org, filter;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List risks in an organization";
  cmd->Example =
      "  # List risks in the default organization\n"
      "  vrn risk list\n"
      "\n"
      "  # Filter risks by name\n"
      "  vrn risk list --filter \"data breach\"\n"
      "\n"
      "  # List risks sorted by inherent score\n"
      "  vrn risk ls --order-by INHERENT_RISK_SCORE --output json";
  cmd->ArgsRule = command::args::None();
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Flags().String(&opts->filter, "filter", 'q', "", "Filter risks by search query");
  cmd->Run = [&factory, opts, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    cmdutil::Json filter = nullptr;
    if (!opts->filter.empty()) filter = {{"query", opts->filter}};
    return cmdutil::RunList(factory, *session, kList, *flags, opts->org, filter);
  };
  return cmd;
}

}  // namespace vrn::cmd::risk
