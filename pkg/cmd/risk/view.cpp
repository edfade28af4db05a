#include <fmt/format.h>

#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/risk/risk.h"

namespace vrn::cmd::risk {
namespace {

const char* const kViewRisk = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on Risk {
      id
      name
      description
      category
      treatment
      note
      inherentLikelihood
      inherentImpact
      inherentRiskScore
      residualLikelihood
      residualImpact
      residualRiskScore
      owner {
        id
        fullName
      }
      createdAt
      updatedAt
    }
  }
}
)";

// "12 (likelihood: 3, impact: 4)": the server's score with the ratings it
// was computed from.
std::string Score(const cmdutil::SheetRecord& risk, const char* score, const char* likelihood, const char* impact) {
  return fmt::format("{} (likelihood: {}, impact: {})", cmdutil::CellText(risk[score]),
                     cmdutil::CellText(risk[likelihood]), cmdutil::CellText(risk[impact]));
}

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& risk) {
  sheet.Title(cmdutil::CellText(risk["name"]));
  sheet.Line("ID:", cmdutil::CellText(risk["id"]));
  sheet.Line("Category:", cmdutil::CellText(risk["category"]));
  sheet.Line("Treatment:", cmdutil::CellText(risk["treatment"]));
  sheet.Nested("Owner:", risk["owner"], "fullName");
  sheet.Optional("Description:", risk["description"]);
  sheet.Optional("Note:", risk["note"]);
  sheet.Blank();
  sheet.Line("Inherent Risk Score:", Score(risk, "inherentRiskScore", "inherentLikelihood", "inherentImpact"));
  sheet.Line("Residual Risk Score:", Score(risk, "residualRiskScore", "residualLikelihood", "residualImpact"));
  sheet.Blank();
  sheet.Timestamps(risk);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewRisk,
       .thing = "risk",
       .type = "Risk",
       .record = {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::NullableText("description"),
                  cmdutil::Text("category"), cmdutil::Text("treatment"), cmdutil::Text("note"),
                  cmdutil::Int("inherentLikelihood"), cmdutil::Int("inherentImpact"),
                  cmdutil::Int("inherentRiskScore"), cmdutil::Int("residualLikelihood"),
                  cmdutil::Int("residualImpact"), cmdutil::Int("residualRiskScore"),
                  cmdutil::NullableRecord("owner", {cmdutil::Text("id"), cmdutil::Text("fullName")}),
                  cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a risk");
  cmdutil::CompleteIDArgument(*cmd, factory, RiskIDs());
  return cmd;
}

}  // namespace vrn::cmd::risk
