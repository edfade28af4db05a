#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/finding/finding_record.h"

namespace vrn::cmd::finding {
namespace {

const char* const kCreateFinding = R"(
mutation($input: CreateFindingInput!) {
  createFinding(input: $input) {
    findingEdge {
      node {
        id
        referenceId
        kind
        status
        priority
      }
    }
  }
}
)";

using cmdutil::InputKind;

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  // The enumerations are checked before the configuration is read; the
  // optional fields are sent only when not empty.
  return cmdutil::NewCreateCommand(
      factory,
      {.document = kCreateFinding,
       .thing = "finding",
       .path = {"createFinding", "findingEdge", "node"},
       .record = cmdutil::Pick(FindingRecord(), {"id", "referenceId", "kind", "status", "priority"}),
       .flags =
           {{.flag = "kind",
             .key = "kind",
             .usage = "Finding kind: MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION (required)",
             .allowed = kKinds,
             .required = true},
            {.flag = "status",
             .key = "status",
             .usage = "Status: OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE (required)",
             .allowed = kStatuses,
             .required = true},
            {.flag = "priority",
             .key = "priority",
             .usage = "Priority: LOW, MEDIUM, HIGH (required)",
             .allowed = kPriorities,
             .required = true},
            {.flag = "description", .key = "description", .usage = "Finding description", .file = true},
            {.flag = "source", .key = "source", .usage = "Finding source"},
            {.flag = "identified-on", .key = "identifiedOn", .usage = kIdentifiedOnUsage, .kind = InputKind::kDate},
            {.flag = "root-cause", .key = "rootCause", .usage = "Root cause", .file = true},
            {.flag = "corrective-action", .key = "correctiveAction", .usage = "Corrective action", .file = true},
            {.flag = "owner-id", .key = "ownerId", .usage = cmdutil::kOwnerUsage, .kind = InputKind::kPerson},
            {.flag = "due-date", .key = "dueDate", .usage = kDueDateUsage, .kind = InputKind::kDate},
            {.flag = "risk-id", .key = "riskId", .usage = "Associated risk ID"},
            {.flag = "effectiveness-check", .key = "effectivenessCheck", .usage = "Effectiveness check", .file = true}},
       .short_text = "Create a new finding",
       .example = "  # Create a finding\n"
                  "  vrn finding create --org ORG_ID --kind MINOR_NONCONFORMITY --owner-id OWNER_ID --status OPEN "
                  "--priority HIGH\n"
                  "\n"
                  "  # Create a finding in the default organization, owned by you, due at the end of March\n"
                  "  vrn finding create --kind OBSERVATION --status OPEN --priority LOW --owner-id @me "
                  "--due-date 2027-03-31 --description-file finding.md",
       .organization_alias = "organization",
       .id_flags = {{"org", org::OrganizationIDs()},
                    {"organization", org::OrganizationIDs()},
                    {"risk-id", risk::RiskIDs(), true},
                    {"owner-id", user::UserIDs(), true}},
       .name_field = "referenceId"});
}

}  // namespace vrn::cmd::finding
