#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"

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

struct Options {
  std::string org, kind, status, priority;
};

using cmdutil::InputKind;

// The optional fields, sent only when not empty.
const std::vector<cmdutil::InputFlag> kOptionalFlags = {
    {.flag = "description", .key = "description", .usage = "Finding description", .file = true},
    {.flag = "source", .key = "source", .usage = "Finding source"},
    {.flag = "identified-on", .key = "identifiedOn", .usage = kIdentifiedOnUsage, .kind = InputKind::kDate},
    {.flag = "root-cause", .key = "rootCause", .usage = "Root cause", .file = true},
    {.flag = "corrective-action", .key = "correctiveAction", .usage = "Corrective action", .file = true},
    {.flag = "owner-id", .key = "ownerId", .usage = cmdutil::kOwnerUsage, .kind = InputKind::kPerson},
    {.flag = "due-date", .key = "dueDate", .usage = kDueDateUsage, .kind = InputKind::kDate},
    {.flag = "risk-id", .key = "riskId", .usage = "Associated risk ID"},
    {.flag = "effectiveness-check", .key = "effectivenessCheck", .usage = "Effectiveness check", .file = true},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new finding";
  cmd->Example =
      "  # Create a finding\n"
      "  vrn finding create --org ORG_ID --kind MINOR_NONCONFORMITY --owner-id OWNER_ID --status OPEN "
      "--priority HIGH\n"
      "\n"
      "  # Create a finding in the default organization, owned by you, due at the end of March\n"
      "  vrn finding create --kind OBSERVATION --status OPEN --priority LOW --owner-id @me --due-date 2027-03-31 "
      "--description-file finding.md";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateFinding};
  cmdutil::AddPeopleDocument(*cmd);
  auto opts = std::make_shared<Options>();
  auto optional = std::make_shared<cmdutil::InputFlags>();
  auto& flags = cmd->Flags();
  AddOrganizationFlags(*cmd, opts->org);
  flags
      .String(&opts->kind, "kind", 0, "",
              "Finding kind: MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION (required)")
      .completions = kKinds;
  flags
      .String(&opts->status, "status", 0, "",
              "Status: OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE (required)")
      .completions = kStatuses;
  flags.String(&opts->priority, "priority", 0, "", "Priority: LOW, MEDIUM, HIGH (required)").completions = kPriorities;
  optional->Register(*cmd, kOptionalFlags);
  for (const char* name : {"kind", "status", "priority"}) cmd->MarkFlagRequired(name);
  auto output = cmdutil::AddOutputFlag(*cmd);

  cmd->Run = [&factory, opts, optional, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // The enumerations are checked before the configuration is read.
    if (auto status = cmdutil::ValidateEnum("kind", opts->kind, kKinds); !status) return status;
    if (auto status = cmdutil::ValidateEnum("status", opts->status, kStatuses); !status) return status;
    if (auto status = cmdutil::ValidateEnum("priority", opts->priority, kPriorities); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;

    auto filled = optional->Filled(self, factory.IOStreams->In());
    if (!filled) return Fail(filled.error());
    api::Variables input = {
        {"organizationId", opts->org}, {"kind", opts->kind}, {"status", opts->status}, {"priority", opts->priority}};
    input.update(*filled);
    if (auto status = optional->ResolvePeople(*session->client, opts->org, input); !status) return status;

    auto node = cmdutil::Mutate(*session, kCreateFinding, input, {"createFinding", "findingEdge", "node"},
                                {cmdutil::Text("id"), cmdutil::Text("referenceId"), cmdutil::Text("kind"),
                                 cmdutil::Text("status"), cmdutil::Text("priority")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created finding {} ({})\n", cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["referenceId"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  cmdutil::CompleteIDFlag(*cmd, "organization", factory, org::OrganizationIDs());
  auto risks = risk::RiskIDs();
  risks.organization = &opts->org;
  cmdutil::CompleteIDFlag(*cmd, "risk-id", factory, std::move(risks));
  auto people = user::UserIDs();
  people.organization = &opts->org;
  cmdutil::CompleteIDFlag(*cmd, "owner-id", factory, std::move(people));
  return cmd;
}

}  // namespace vrn::cmd::finding
