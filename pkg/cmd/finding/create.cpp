#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"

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
  std::string organization, kind, description, source, identified_on, root_cause, corrective_action, owner_id,
      due_date, status, priority, risk_id, effectiveness_check;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new finding";
  cmd->Example =
      "  # Create a finding\n"
      "  vrn finding create --organization ORG_ID --kind MINOR_NONCONFORMITY --owner-id OWNER_ID --status OPEN "
      "--priority HIGH";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateFinding};
  auto opts = std::make_shared<Options>();
  auto& flags = cmd->Flags();
  flags.String(&opts->organization, "organization", 0, "", "Organization ID (required)");
  flags.String(&opts->kind, "kind", 0, "",
               "Finding kind: MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION (required)")
      .completions = kKinds;
  flags.String(&opts->description, "description", 0, "", "Finding description");
  flags.String(&opts->source, "source", 0, "", "Finding source");
  flags.String(&opts->identified_on, "identified-on", 0, "", "Date identified (RFC3339)");
  flags.String(&opts->root_cause, "root-cause", 0, "", "Root cause");
  flags.String(&opts->corrective_action, "corrective-action", 0, "", "Corrective action");
  flags.String(&opts->owner_id, "owner-id", 0, "", "Owner profile ID");
  flags.String(&opts->due_date, "due-date", 0, "", "Due date (RFC3339)");
  flags.String(&opts->status, "status", 0, "",
               "Status: OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE (required)")
      .completions = kStatuses;
  flags.String(&opts->priority, "priority", 0, "", "Priority: LOW, MEDIUM, HIGH (required)").completions =
      kPriorities;
  flags.String(&opts->risk_id, "risk-id", 0, "", "Associated risk ID");
  flags.String(&opts->effectiveness_check, "effectiveness-check", 0, "", "Effectiveness check");
  for (const char* name : {"organization", "kind", "status", "priority"}) cmd->MarkFlagRequired(name);
  auto output = cmdutil::AddOutputFlag(*cmd);

  cmd->Run = [&factory, opts, output](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // The enumerations are checked before the configuration is read.
    if (auto status = cmdutil::ValidateEnum("kind", opts->kind, kKinds); !status) return status;
    if (auto status = cmdutil::ValidateEnum("status", opts->status, kStatuses); !status) return status;
    if (auto status = cmdutil::ValidateEnum("priority", opts->priority, kPriorities); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());

    api::Variables input = {{"organizationId", opts->organization},
                            {"kind", opts->kind},
                            {"status", opts->status},
                            {"priority", opts->priority}};
    // Dates go as given: the server decides what it accepts.
    const std::pair<const char*, const std::string*> optional[] = {
        {"description", &opts->description},
        {"source", &opts->source},
        {"identifiedOn", &opts->identified_on},
        {"rootCause", &opts->root_cause},
        {"correctiveAction", &opts->corrective_action},
        {"ownerId", &opts->owner_id},
        {"dueDate", &opts->due_date},
        {"riskId", &opts->risk_id},
        {"effectivenessCheck", &opts->effectiveness_check},
    };
    for (const auto& [key, value] : optional) {
      if (!value->empty()) input[key] = *value;
    }

    auto node = cmdutil::Mutate(*session, kCreateFinding, input, {"createFinding", "findingEdge", "node"},
                                {cmdutil::Text("id"), cmdutil::Text("referenceId"), cmdutil::Text("kind"),
                                 cmdutil::Text("status"), cmdutil::Text("priority")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created finding {} ({})\n", cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["referenceId"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "organization", factory, org::OrganizationIDs());
  auto risks = risk::RiskIDs();
  risks.organization = &opts->organization;
  cmdutil::CompleteIDFlag(*cmd, "risk-id", factory, std::move(risks));
  return cmd;
}

}  // namespace vrn::cmd::finding
