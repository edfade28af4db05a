#include <fmt/format.h>

#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/risk/risk_record.h"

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
  const cmdutil::RecordType& type = RiskRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(risk["id"]));
  sheet.Line(cmdutil::SheetLabel(type, "category"), cmdutil::CellText(risk["category"]));
  sheet.Line(cmdutil::SheetLabel(type, "treatment"), cmdutil::CellText(risk["treatment"]));
  sheet.Nested(cmdutil::SheetLabel(type, "owner"), risk["owner"], "fullName");
  sheet.Optional(cmdutil::SheetLabel(type, "description"), risk["description"]);
  sheet.Optional(cmdutil::SheetLabel(type, "note"), risk["note"]);
  sheet.Blank();
  sheet.Line(cmdutil::SheetLabel(type, "inherentRiskScore"),
             Score(risk, "inherentRiskScore", "inherentLikelihood", "inherentImpact"));
  sheet.Line(cmdutil::SheetLabel(type, "residualRiskScore"),
             Score(risk, "residualRiskScore", "residualLikelihood", "residualImpact"));
  sheet.Blank();
  sheet.Timestamps(risk);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewRisk,
       .thing = "risk",
       .declared = &RiskRecord(),
       .record = cmdutil::Pick(RiskRecord(),
                               {"id", "name", "description", "category", "treatment", "note", "inherentLikelihood",
                                "inherentImpact", "inherentRiskScore", "residualLikelihood", "residualImpact",
                                "residualRiskScore", "owner", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a risk");
  cmdutil::CompleteIDArgument(*cmd, factory, RiskIDs());
  return cmd;
}

}  // namespace vrn::cmd::risk
