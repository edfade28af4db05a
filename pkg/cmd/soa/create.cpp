#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/soa/soa.h"

namespace vrn::cmd::soa {
namespace {

const char* const kCreateStateOfApplicability = R"(
mutation($input: CreateStateOfApplicabilityInput!) {
  createStateOfApplicability(input: $input) {
    stateOfApplicabilityEdge {
      node {
        id
        name
        createdAt
      }
    }
  }
}
)";

struct Options {
  std::string org, name, owner;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new statement of applicability";
  cmd->Example =
      "  # Create a statement of applicability\n"
      "  vrn soa create --name \"ISO 27001 SoA\" --owner PROFILE_ID\n"
      "\n"
      "  # Own it yourself\n"
      "  vrn soa create --name \"ISO 27001 SoA\" --owner @me";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateStateOfApplicability};
  cmdutil::AddPeopleDocument(*cmd);
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  cmd->Flags().String(&opts->name, "name", 0, "", "Name (required)");
  cmd->Flags().String(&opts->owner, "owner", 0, "", "Owner: profile ID, e-mail address or @me (required)");
  // No prompts here, even at a terminal: the parser asks for both.
  cmd->MarkFlagRequired("name");
  cmd->MarkFlagRequired("owner");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, output](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    // All three are sent as given, empty texts too: the server judges them.
    auto owner = cmdutil::ResolvePerson(*session->client, opts->org, opts->owner);
    if (!owner) return Fail(owner.error());
    api::Variables input = {{"organizationId", opts->org}, {"name", opts->name}, {"ownerId", std::move(*owner)}};
    auto node = cmdutil::Mutate(*session, kCreateStateOfApplicability, input,
                                {"createStateOfApplicability", "stateOfApplicabilityEdge", "node"},
                                {cmdutil::Text("id"), cmdutil::Text("name"), cmdutil::Text("createdAt")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created statement of applicability {} ({})\n",
                                             cmdutil::CellText((*node)["id"]), cmdutil::CellText((*node)["name"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  auto people = user::UserIDs();
  people.organization = &opts->org;
  cmdutil::CompleteIDFlag(*cmd, "owner", factory, std::move(people));
  return cmd;
}

}  // namespace vrn::cmd::soa
