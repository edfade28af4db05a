#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cli/command/args.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/control/control_record.h"
#include "pkg/cmd/framework/framework.h"

namespace vrn::cmd::control {
namespace {

const char* const kListControls = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: ControlOrder, $filter: ControlFilter) {
  node(id: $id) {
    __typename
    ... on Framework {
      controls(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            sectionTitle
            name
            description
            bestPractice
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
}
)";

std::string BestPracticeCell(std::string_view json) { return YesNo(json == "true"); }

// The description is fetched for the JSON output only.
const cmdutil::ListDefinition kList = {
    .document = kListControls,
    .things = "controls",
    .parent_type = "Framework",
    .parent_thing = "framework",
    .connection = "controls",
    .order_fields = {"CREATED_AT", "SECTION_TITLE"},
    .declared = &ControlRecord(),
    .record = cmdutil::Pick(ControlRecord(), {"id", "sectionTitle", "name", "description", "bestPractice"}),
    .columns = {{"ID", "id"},
                {"SECTION", "sectionTitle", nullptr, cmdutil::Cut::kFreeText},
                {"NAME", "name", nullptr, cmdutil::Cut::kFreeText},
                {"BEST PRACTICE", "bestPractice", BestPracticeCell, cmdutil::Cut::kEnumeration}},
};

struct Options {
  std::string framework, filter;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List controls in a framework";
  cmd->Example =
      "  # List controls in a framework\n"
      "  vrn control list --framework <framework-id>\n"
      "\n"
      "  # Filter and output as JSON\n"
      "  vrn control ls --framework <framework-id> --filter \"access\" --output json";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kListControls};
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->framework, "framework", 0, "", "Framework ID (required)");
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Flags().String(&opts->filter, "filter", 'q', "", "Filter controls by search query");
  cmd->MarkFlagRequired("framework");
  cmd->Run = [&factory, opts, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    cmdutil::Json filter = nullptr;
    if (!opts->filter.empty()) filter = {{"query", opts->filter}};
    return cmdutil::RunList(factory, *session, kList, *flags, opts->framework, filter);
  };
  cmdutil::CompleteIDFlag(*cmd, "framework", factory, framework::FrameworkIDs());
  return cmd;
}

}  // namespace vrn::cmd::control
