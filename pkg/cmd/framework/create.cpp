#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::framework {
namespace {

const char* const kCreateFramework = R"(
mutation($input: CreateFrameworkInput!) {
  createFramework(input: $input) {
    frameworkEdge {
      node {
        id
        name
        description
      }
    }
  }
}
)";

struct Options {
  std::string org, name;
};

// Sent only when not empty.
const std::vector<cmdutil::InputFlag> kOptionalFlags = {
    {.flag = "description", .key = "description", .usage = "Framework description", .file = true},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new framework";
  cmd->Example =
      "  # Create a framework\n"
      "  vrn framework create --name \"ISO 27001:2022\" --description \"Information security standard\"\n"
      "\n"
      "  # Take the description from a file\n"
      "  vrn framework create --name \"ISO 27001:2022\" --description-file iso27001.md";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateFramework};
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  cmd->Flags().String(&opts->name, "name", 0, "", "Framework name (required)");
  auto optional = std::make_shared<cmdutil::InputFlags>();
  optional->Register(*cmd, kOptionalFlags);
  cmd->MarkFlagRequired("name");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, optional, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    api::Variables input = {{"organizationId", opts->org}, {"name", opts->name}};
    auto filled = optional->Filled(self, factory.IOStreams->In());
    if (!filled) return Fail(filled.error());
    input.update(*filled);
    auto node = cmdutil::Mutate(*session, kCreateFramework, input, {"createFramework", "frameworkEdge", "node"},
                                {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::NullableText("description")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created framework {} ({})\n", cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["name"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::framework
