#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::control {
namespace {

const char* const kCreateControl = R"(
mutation($input: CreateControlInput!) {
  createControl(input: $input) {
    controlEdge {
      node {
        id
        sectionTitle
        name
        description
        bestPractice
        implemented
        notImplementedJustification
      }
    }
  }
}
)";

struct Options {
  std::string framework, section_title, name;
  bool best_practice = false, not_implemented = false;
};

// Sent only when not empty.
const std::vector<cmdutil::InputFlag> kOptionalFlags = {
    {.flag = "description", .key = "description", .usage = "Control description", .file = true},
    {.flag = "not-implemented-justification",
     .key = "notImplementedJustification",
     .usage = "Justification for non-implementation",
     .file = true},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a new control";
  cmd->Example =
      "  # Create a control\n"
      "  vrn control create --framework FW_ID --section-title \"A.5\" --name \"Information security policies\"";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateControl};
  auto opts = std::make_shared<Options>();
  auto& flags = cmd->Flags();
  flags.String(&opts->framework, "framework", 0, "", "Framework ID (required)");
  flags.String(&opts->section_title, "section-title", 0, "", "Section title (required)");
  flags.String(&opts->name, "name", 0, "", "Control name (required)");
  flags.Bool(&opts->best_practice, "best-practice", 0, false, "Mark as best practice");
  flags.Bool(&opts->not_implemented, "not-implemented", 0, false, "Mark as not implemented");
  auto optional = std::make_shared<cmdutil::InputFlags>();
  optional->Register(*cmd, kOptionalFlags);
  for (const char* name : {"framework", "section-title", "name"}) cmd->MarkFlagRequired(name);
  auto output = cmdutil::AddOutputFlag(*cmd);

  cmd->Run = [&factory, opts, optional, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    // The parser saw to the required flags; given empty, they go empty.
    api::Variables input = {{"frameworkId", opts->framework},
                            {"sectionTitle", opts->section_title},
                            {"name", opts->name},
                            {"bestPractice", opts->best_practice},
                            {"implemented", opts->not_implemented ? "NOT_IMPLEMENTED" : "IMPLEMENTED"}};
    auto filled = optional->Filled(self, factory.IOStreams->In());
    if (!filled) return Fail(filled.error());
    input.update(*filled);
    // A justification means nothing for an implemented control.
    if (!opts->not_implemented) input.erase("notImplementedJustification");
    auto node = cmdutil::Mutate(*session, kCreateControl, input, {"createControl", "controlEdge", "node"},
                                {cmdutil::Text("id"), cmdutil::Text("sectionTitle"), cmdutil::Text("name"),
                                 cmdutil::NullableText("description"), cmdutil::Bool("bestPractice"),
                                 cmdutil::Text("implemented"), cmdutil::NullableText("notImplementedJustification")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created control {} ({})\n", cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["name"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "framework", factory, framework::FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::control
