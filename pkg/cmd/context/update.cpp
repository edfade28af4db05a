#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/context/context.h"
#include "pkg/cmd/context/context_record.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::context {
namespace {

const char* const kUpdateContext = R"(
mutation($input: UpdateOrganizationContextInput!) {
  updateOrganizationContext(input: $input) {
    context {
      organizationId
      product
      architecture
      team
      processes
      customers
    }
  }
}
)";

// A section given empty is sent as the empty text, not as null.
const std::vector<cmdutil::InputFlag> kSectionFlags = {
    {.flag = "product", .key = "product", .usage = "Product description (markdown)", .file = true},
    {.flag = "architecture", .key = "architecture", .usage = "Architecture description (markdown)", .file = true},
    {.flag = "team", .key = "team", .usage = "Team description (markdown)", .file = true},
    {.flag = "processes", .key = "processes", .usage = "Processes description (markdown)", .file = true},
    {.flag = "customers", .key = "customers", .usage = "Customers description (markdown)", .file = true},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "update";
  cmd->Short = "Update organization context";
  cmd->Example =
      "  vrn context update --org <org-id> --product \"We build compliance software\"\n"
      "  vrn context update --org <org-id> --architecture \"Monolith deployed on AWS ECS\"\n"
      "  vrn context update --org <org-id> --team-file team.md";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kUpdateContext};
  cmdutil::AddRead(*cmd, kUpdateContext, {"updateOrganizationContext", "context"}, ContextWithOrganizationId());
  auto org = std::make_shared<std::string>();
  cmd->Flags().String(org.get(), "org", 0, "", "Organization ID");
  auto sections = std::make_shared<cmdutil::InputFlags>();
  sections->Register(*cmd, kSectionFlags);
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, org, sections, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, *org, kContextOrganizationRequired); !status) return status;
    api::Variables input = {{"organizationId", *org}};
    auto given = sections->Given(self, factory.IOStreams->In());
    if (!given) return Fail(given.error());
    input.update(*given);
    if (input.size() == 1) {
      return Fail("at least one section flag is required (--product, --architecture, --team, --processes, --customers)");
    }
    auto context = cmdutil::Mutate(*session, kUpdateContext, input, {"updateOrganizationContext", "context"},
                                   ContextWithOrganizationId());
    if (!context) return Fail(context.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *context,
                                 fmt::format("Updated context for organization {}\n",
                                             cmdutil::CellText((*context)["organizationId"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::context
