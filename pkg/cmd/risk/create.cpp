#include <fmt/format.h>

#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/prompts.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/user/user.h"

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

const std::vector<prompt::Option> kTreatmentOptions = {
    {"Mitigated", "MITIGATED"},
    {"Accepted", "ACCEPTED"},
    {"Avoided", "AVOIDED"},
    {"Transferred", "TRANSFERRED"},
};

struct Options {
  std::string org, name, category, treatment;
  int64_t inherent_likelihood = 0, inherent_impact = 0, residual_likelihood = 0, residual_impact = 0;
};

// Sent only when not empty.
const std::vector<cmdutil::InputFlag> kOptionalFlags = {
    {.flag = "description", .key = "description", .usage = "Risk description", .file = true},
    {.flag = "note", .key = "note", .usage = "Risk note", .file = true},
    {.flag = "owner", .key = "ownerId", .usage = cmdutil::kOwnerUsage, .kind = cmdutil::InputKind::kPerson},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new risk";
  cmd->Example =
      "  # Create a risk interactively\n"
      "  vrn risk create --inherent-likelihood 3 --inherent-impact 4\n"
      "\n"
      "  # Create a risk non-interactively\n"
      "  vrn risk create --name \"Data breach\" --category \"Security\" --treatment MITIGATED "
      "--inherent-likelihood 3 --inherent-impact 4\n"
      "\n"
      "  # Own it yourself, with a description kept in a file\n"
      "  vrn risk create --name \"Data breach\" --category \"Security\" --treatment MITIGATED "
      "--inherent-likelihood 3 --inherent-impact 4 --owner @me --description-file breach.md";
  // No argument rule: words after the flags are taken and left unused.
  auto opts = std::make_shared<Options>();
  auto& flags = cmd->Flags();
  flags.String(&opts->org, "org", 0, "", "Organization ID");
  flags.String(&opts->name, "name", 0, "", "Risk name (required)");
  flags.String(&opts->category, "category", 0, "", "Risk category (required)");
  flags.String(&opts->treatment, "treatment", 0, "",
               "Risk treatment: MITIGATED, ACCEPTED, AVOIDED, TRANSFERRED (required)")
      .completions = kTreatments;
  flags.Int(&opts->inherent_likelihood, "inherent-likelihood", 0, 0, "Inherent likelihood 1-5 (required)");
  flags.Int(&opts->inherent_impact, "inherent-impact", 0, 0, "Inherent impact 1-5 (required)");
  flags.Int(&opts->residual_likelihood, "residual-likelihood", 0, 0, "Residual likelihood 1-5");
  flags.Int(&opts->residual_impact, "residual-impact", 0, 0, "Residual impact 1-5");
  auto optional = std::make_shared<cmdutil::InputFlags>();
  optional->Register(*cmd, kOptionalFlags);
  cmd->MarkFlagRequired("inherent-likelihood");
  cmd->MarkFlagRequired("inherent-impact");
  auto output = cmdutil::AddOutputFlag(*cmd);

  cmd->Run = [&factory, opts, optional, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;

    if (auto status = cmdutil::AskText(factory, "Risk name", opts->name); !status) return status;
    if (auto status = cmdutil::AskText(factory, "Risk category", opts->category); !status) return status;
    if (auto status = cmdutil::AskChoice(factory, "Risk treatment", kTreatmentOptions, opts->treatment); !status) {
      return status;
    }
    if (auto status = cmdutil::RequireValue("name", opts->name); !status) return status;
    if (auto status = cmdutil::RequireValue("category", opts->category); !status) return status;
    if (auto status = cmdutil::RequireValue("treatment", opts->treatment); !status) return status;

    api::Variables input = {{"organizationId", opts->org},
                            {"name", opts->name},
                            {"category", opts->category},
                            {"treatment", opts->treatment},
                            {"inherentLikelihood", opts->inherent_likelihood},
                            {"inherentImpact", opts->inherent_impact}};
    auto filled = optional->Filled(self, factory.IOStreams->In());
    if (!filled) return Fail(filled.error());
    input.update(*filled);
    // A residual rating of 0 is a value the server should judge, so the
    // command line's mention of the flag decides, not the number.
    if (self.Changed("residual-likelihood")) input["residualLikelihood"] = opts->residual_likelihood;
    if (self.Changed("residual-impact")) input["residualImpact"] = opts->residual_impact;
    if (auto status = optional->ResolvePeople(*session->client, opts->org, input); !status) return status;

    auto node = cmdutil::Mutate(
        *session, kCreateRisk, input, {"createRisk", "riskEdge", "node"},
        {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::Text("category"), cmdutil::Text("treatment"),
         cmdutil::Int("inherentLikelihood"), cmdutil::Int("inherentImpact"), cmdutil::Int("inherentRiskScore"),
         cmdutil::Int("residualLikelihood"), cmdutil::Int("residualImpact"), cmdutil::Int("residualRiskScore")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created risk {} ({})\n", cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["name"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  auto people = user::UserIDs();
  people.organization = &opts->org;
  cmdutil::CompleteIDFlag(*cmd, "owner", factory, std::move(people));
  cmd->Documents = {kCreateRisk};
  cmdutil::AddPeopleDocument(*cmd);
  return cmd;
}

}  // namespace vrn::cmd::risk
