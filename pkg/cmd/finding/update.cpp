#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/finding/finding_record.h"

namespace vrn::cmd::finding {
namespace {

const char* const kUpdateFinding = R"(
mutation($input: UpdateFindingInput!) {
  updateFinding(input: $input) {
    finding {
      id
      referenceId
      kind
      status
      priority
    }
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  using cmdutil::InputKind;
  auto cmd = cmdutil::NewUpdateCommand(
      factory,
      {.document = kUpdateFinding,
       .thing = "finding",
       .path = {"updateFinding", "finding"},
       .record = cmdutil::Pick(FindingRecord(), {"id", "referenceId", "kind", "status", "priority"}),
       // The kind is fixed at creation and the organization never moves:
       // neither has a flag.
       // An empty text, date, owner or risk clears the field.
       .flags = {{.flag = "description", .key = "description", .usage = "Finding description",
                  .kind = InputKind::kNullableText, .file = true},
                 {"source", "source", "Finding source", InputKind::kNullableText},
                 {"identified-on", "identifiedOn", kIdentifiedOnUsage, InputKind::kDate},
                 {.flag = "root-cause", .key = "rootCause", .usage = "Root cause", .kind = InputKind::kNullableText,
                  .file = true},
                 {.flag = "corrective-action", .key = "correctiveAction", .usage = "Corrective action",
                  .kind = InputKind::kNullableText, .file = true},
                 {"owner-id", "ownerId", cmdutil::kOwnerUsage, InputKind::kPerson},
                 {"due-date", "dueDate", kDueDateUsage, InputKind::kDate},
                 {.flag = "status",
                  .key = "status",
                  .usage = "Status: OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE",
                  .allowed = kStatuses},
                 {.flag = "priority",
                  .key = "priority",
                  .usage = "Priority: LOW, MEDIUM, HIGH",
                  .allowed = kPriorities},
                 {"risk-id", "riskId", "Associated risk ID", InputKind::kNullableText},
                 {.flag = "effectiveness-check", .key = "effectivenessCheck", .usage = "Effectiveness check",
                  .kind = InputKind::kNullableText, .file = true}},
       .short_text = "Update a finding",
       .name_field = "referenceId"});
  cmdutil::CompleteIDArgument(*cmd, factory, FindingIDs());
  cmdutil::CompleteIDFlag(*cmd, "owner-id", factory, user::UserIDs());
  cmdutil::CompleteIDFlag(*cmd, "risk-id", factory, risk::RiskIDs());
  return cmd;
}

}  // namespace vrn::cmd::finding
