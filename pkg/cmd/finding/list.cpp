#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/finding/finding_record.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::finding {
namespace {

const char* const kListFindings = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: FindingOrder, $filter: FindingFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      findings(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            referenceId
            kind
            status
            priority
            dueDate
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

std::string DueDateCell(std::string_view json) { return json == "null" ? "-" : cmdutil::TimeCell(json); }

const cmdutil::ListDefinition kList = {
    .document = kListFindings,
    .things = "findings",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "findings",
    .order_fields = {"CREATED_AT", "REFERENCE_ID", "IDENTIFIED_ON", "DUE_DATE", "STATUS", "PRIORITY", "KIND"},
    .declared = &FindingRecord(),
    .record = cmdutil::Pick(FindingRecord(), {"id", "referenceId", "kind", "status", "priority", "dueDate"}),
    .columns = {{"ID", "id"},
                {"REFERENCE", "referenceId"},
                {"KIND", "kind", nullptr, cmdutil::Cut::kEnumeration},
                {"STATUS", "status", nullptr, cmdutil::Cut::kEnumeration},
                {"PRIORITY", "priority", nullptr, cmdutil::Cut::kEnumeration},
                {"DUE DATE", "dueDate", DueDateCell}},
};

struct Options {
  std::string org, kind;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List findings in an organization";
  cmd->Example =
      "  # List findings in an organization\n"
      "  vrn finding list --org <organization-id>\n"
      "\n"
      "  # Filter the default organization's findings by kind and output as JSON\n"
      "  vrn finding ls --kind MINOR_NONCONFORMITY --output json";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kListFindings};
  auto opts = std::make_shared<Options>();
  AddOrganizationFlags(*cmd, opts->org);
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Flags()
      .String(&opts->kind, "kind", 0, "",
              "Filter by kind (MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION)")
      .completions = kKinds;
  cmd->Run = [&factory, opts, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    // The order is checked before the kind, as the command lists its checks.
    if (auto status = cmdutil::CheckOrderBy(kList, *flags); !status) return status;
    cmdutil::Json filter = nullptr;
    if (!opts->kind.empty()) {
      if (auto status = cmdutil::ValidateEnum("kind", opts->kind, kKinds); !status) return status;
      filter = {{"kind", opts->kind}};
    }
    return cmdutil::RunList(factory, *session, kList, *flags, opts->org, filter);
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  cmdutil::CompleteIDFlag(*cmd, "organization", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList FindingIDs() { return {.list = &kList, .name = {"referenceId"}}; }

}  // namespace vrn::cmd::finding
