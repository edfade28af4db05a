#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/risk/risk_record.h"

namespace vrn::cmd::risk {
namespace {

const char* const kCreateRisk = R"(
mutation($input: CreateRiskInput!) {
  createRisk(input: $input) {
    riskEdge {
      node {
        id
        name
        category
        treatment
        inherentLikelihood
        inherentImpact
        inherentRiskScore
        residualLikelihood
        residualImpact
        residualRiskScore
      }
    }
  }
}
)";

using cmdutil::InputKind;

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  // The name, category and treatment are asked for at a terminal; the
  // ratings the parser asks for. A residual rating of 0 is a value the server
  // should judge, so the command line's mention of the flag decides, not the
  // number. Words after the flags are taken and left unused.
  return cmdutil::NewCreateCommand(
      factory,
      {.document = kCreateRisk,
       .thing = "risk",
       .path = {"createRisk", "riskEdge", "node"},
       .record = cmdutil::Pick(RiskRecord(), {"id", "name", "category", "treatment", "inherentLikelihood", "inherentImpact", "inherentRiskScore", "residualLikelihood", "residualImpact", "residualRiskScore"}),
       .flags = {{.flag = "name", .key = "name", .usage = "Risk name (required)", .ask = "Risk name"},
                 {.flag = "category", .key = "category", .usage = "Risk category (required)", .ask = "Risk category"},
                 {.flag = "treatment",
                  .key = "treatment",
                  .usage = "Risk treatment: MITIGATED, ACCEPTED, AVOIDED, TRANSFERRED (required)",
                  .completions = kTreatments,
                  .ask = "Risk treatment",
                  .choices = {{"Mitigated", "MITIGATED"},
                              {"Accepted", "ACCEPTED"},
                              {"Avoided", "AVOIDED"},
                              {"Transferred", "TRANSFERRED"}}},
                 {.flag = "inherent-likelihood",
                  .key = "inherentLikelihood",
                  .usage = "Inherent likelihood 1-5 (required)",
                  .kind = InputKind::kInt,
                  .required = true},
                 {.flag = "inherent-impact",
                  .key = "inherentImpact",
                  .usage = "Inherent impact 1-5 (required)",
                  .kind = InputKind::kInt,
                  .required = true},
                 {.flag = "residual-likelihood",
                  .key = "residualLikelihood",
                  .usage = "Residual likelihood 1-5",
                  .kind = InputKind::kInt},
                 {.flag = "residual-impact",
                  .key = "residualImpact",
                  .usage = "Residual impact 1-5",
                  .kind = InputKind::kInt},
                 {.flag = "description", .key = "description", .usage = "Risk description", .file = true},
                 {.flag = "note", .key = "note", .usage = "Risk note", .file = true},
                 {.flag = "owner", .key = "ownerId", .usage = cmdutil::kOwnerUsage, .kind = InputKind::kPerson}},
       .short_text = "Create a new risk",
       .example = "  # Create a risk interactively\n"
                  "  vrn risk create --inherent-likelihood 3 --inherent-impact 4\n"
                  "\n"
                  "  # Create a risk non-interactively\n"
                  "  vrn risk create --name \"Data breach\" --category \"Security\" --treatment MITIGATED "
                  "--inherent-likelihood 3 --inherent-impact 4\n"
                  "\n"
                  "  # Own it yourself, with a description kept in a file\n"
                  "  vrn risk create --name \"Data breach\" --category \"Security\" --treatment MITIGATED "
                  "--inherent-likelihood 3 --inherent-impact 4 --owner @me --description-file breach.md",
       .id_flags = {{"org", org::OrganizationIDs()}, {"owner", user::UserIDs(), true}},
       .ignores_words = true});
}

}  // namespace vrn::cmd::risk
