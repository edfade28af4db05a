#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/risk/risk_record.h"

namespace vrn::cmd::risk {
namespace {

const char* const kUpdateRisk = R"(
mutation($input: UpdateRiskInput!) {
  updateRisk(input: $input) {
    risk {
      id
      name
      category
      treatment
      inherentRiskScore
      residualRiskScore
    }
  }
}
)";

using cmdutil::InputKind;

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewUpdateCommand(
      factory,
      {.document = kUpdateRisk,
       .thing = "risk",
       .path = {"updateRisk", "risk"},
       .record = cmdutil::Pick(RiskRecord(), {"id", "name", "category", "treatment", "inherentRiskScore", "residualRiskScore"}),
       .flags = {{"name", "name", "Risk name"},
                 {"category", "category", "Risk category"},
                 {"treatment", "treatment", "Risk treatment: MITIGATED, ACCEPTED, AVOIDED, TRANSFERRED",
                  InputKind::kText, kTreatments},
                 {"inherent-likelihood", "inherentLikelihood", "Inherent likelihood 1-5", InputKind::kInt},
                 {"inherent-impact", "inherentImpact", "Inherent impact 1-5", InputKind::kInt},
                 {"residual-likelihood", "residualLikelihood", "Residual likelihood 1-5", InputKind::kInt},
                 {"residual-impact", "residualImpact", "Residual impact 1-5", InputKind::kInt},
                 // A description or note given empty is sent empty; only the
                 // owner is removed by an empty value.
                 {.flag = "description", .key = "description", .usage = "Risk description", .file = true},
                 {.flag = "note", .key = "note", .usage = "Risk note", .file = true},
                 {"owner", "ownerId", cmdutil::kOwnerUsage, InputKind::kPerson}},
       .short_text = "Update a risk"});
  cmdutil::CompleteIDArgument(*cmd, factory, RiskIDs());
  cmdutil::CompleteIDFlag(*cmd, "owner", factory, user::UserIDs());
  return cmd;
}

}  // namespace vrn::cmd::risk
