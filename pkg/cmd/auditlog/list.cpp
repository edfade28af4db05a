#include "pkg/cli/command/args.h"
#include "pkg/cmd/auditlog/auditlog.h"
#include "pkg/cmd/auditlog/auditlog_record.h"
#include "pkg/cmd/auditlog/follow.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::auditlog {
namespace {

const char* const kListEntries = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: AuditLogEntryOrder, $filter: AuditLogEntryFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      auditLogEntries(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            actorId
            actorType
            action
            resourceType
            resourceId
            createdAt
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

const cmdutil::ListDefinition kList = {
    .document = kListEntries,
    .things = "audit log entries",
    .parent_type = "Organization",
    .parent_thing = "organization",
    .connection = "auditLogEntries",
    .order_fields = {"CREATED_AT"},
    .declared = &AuditLogEntryRecord(),
    .record = cmdutil::Pick(AuditLogEntryRecord(),
                            {"id", "actorId", "actorType", "action", "resourceType", "resourceId", "createdAt"}),
    // The actor's type reads before the actor, unlike the record's order.
    .columns = {{"ID", "id"},
                {"ACTOR TYPE", "actorType", nullptr, cmdutil::Cut::kEnumeration},
                {"ACTOR", "actorId"},
                {"ACTION", "action", nullptr, cmdutil::Cut::kEnumeration},
                {"RESOURCE TYPE", "resourceType", nullptr, cmdutil::Cut::kEnumeration},
                {"RESOURCE", "resourceId"},
                {"CREATED", "createdAt", cmdutil::TimeCell}},
    .limit_things = "entries",
};

struct Filters {
  std::string action, actor_id, resource_type, resource_id;
};

// Only the filters given with a value; null when there is none, so that no
// filter is sent at all.
cmdutil::Json FilterOf(const Filters& filters) {
  cmdutil::Json filter = cmdutil::Json::object();
  if (!filters.action.empty()) filter["action"] = filters.action;
  if (!filters.actor_id.empty()) filter["actorId"] = filters.actor_id;
  if (!filters.resource_type.empty()) filter["resourceType"] = filters.resource_type;
  if (!filters.resource_id.empty()) filter["resourceId"] = filters.resource_id;
  return filter.empty() ? cmdutil::Json(nullptr) : filter;
}

struct Options {
  std::string org;
  Filters filters;
  bool follow = false;
  std::string interval;
};

// What --follow cannot go with: it reads newest first, as lines that come
// one by one.
Status CheckFollow(const command::Command& command, const cmdutil::ListFlags& flags) {
  if (flags.output->IsSeparated()) return Fail("cannot use --output {} with --follow", flags.output->format);
  if (!flags.output->expression.empty()) return Fail("cannot use --jq with --follow");
  if (command.Changed("order-by")) return Fail("cannot use --order-by with --follow");
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List audit log entries";
  cmd->Example =
      "  vrn audit-log list\n"
      "  vrn audit-log list --action core:vendor:create\n"
      "  vrn audit-log list --resource-type Vendor --limit 50\n"
      "  vrn audit-log list --follow --interval 30s -o json";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kList.document};
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Flags().String(&opts->filters.action, "action", 0, "", "Filter by action (e.g. core:vendor:create)");
  cmd->Flags().String(&opts->filters.actor_id, "actor-id", 0, "", "Filter by actor ID");
  cmd->Flags().String(&opts->filters.resource_type, "resource-type", 0, "", "Filter by resource type (e.g. Vendor)");
  cmd->Flags().String(&opts->filters.resource_id, "resource-id", 0, "", "Filter by resource ID");
  cmd->Flags().Bool(&opts->follow, "follow", 0, false,
                    "After the newest entries, print new ones as they appear (one JSON text a line with -o json), "
                    "until Ctrl+C");
  cmd->Flags().String(&opts->interval, "interval", 0, "10s",
                      "How often --follow asks for new entries (a duration such as 10s, 500ms or 2m)");
  cmd->Run = [&factory, opts, flags](command::Command& command, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    std::chrono::nanoseconds interval{};
    if (opts->follow) {
      if (auto status = CheckFollow(command, *flags); !status) return status;
      auto parsed = ParseInterval(opts->interval);
      if (!parsed) return Fail(parsed.error());
      interval = *parsed;
    } else if (command.Changed("interval")) {
      return Fail("cannot use --interval without --follow");
    }
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    if (opts->follow) return Follow(factory, *session, kList, *flags, opts->org, FilterOf(opts->filters), interval);
    return cmdutil::RunList(factory, *session, kList, *flags, opts->org, FilterOf(opts->filters));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList AuditLogEntryIDs() { return {.list = &kList, .name = {"action"}}; }

}  // namespace vrn::cmd::auditlog
