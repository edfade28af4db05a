#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/finding/finding.h"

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
       .record = {cmdutil::Text("id"), cmdutil::Text("referenceId"), cmdutil::Text("kind"), cmdutil::Text("status"),
                  cmdutil::Text("priority")},
       // The kind is fixed at creation and the organization never moves:
       // neither has a flag.
       .flags = {{"description", "description", "Finding description", InputKind::kNullableText},
                 {"source", "source", "Finding source", InputKind::kNullableText},
                 {"identified-on", "identifiedOn", "Date identified (RFC3339)", InputKind::kNullableText},
                 {"root-cause", "rootCause", "Root cause", InputKind::kNullableText},
                 {"corrective-action", "correctiveAction", "Corrective action", InputKind::kNullableText},
                 {"owner-id", "ownerId", "Owner profile ID"},
                 {"due-date", "dueDate", "Due date (RFC3339)", InputKind::kNullableText},
                 {.flag = "status",
                  .key = "status",
                  .usage = "Status: OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE",
                  .allowed = kStatuses},
                 {.flag = "priority",
                  .key = "priority",
                  .usage = "Priority: LOW, MEDIUM, HIGH",
                  .allowed = kPriorities},
                 {"risk-id", "riskId", "Associated risk ID", InputKind::kNullableText},
                 {"effectiveness-check", "effectivenessCheck", "Effectiveness check", InputKind::kNullableText}},
       .short_text = "Update a finding",
       .name_field = "referenceId"});
  cmdutil::CompleteIDArgument(*cmd, factory, FindingIDs());
  return cmd;
}

}  // namespace vrn::cmd::finding
