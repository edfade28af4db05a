#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/auditlog/auditlog.h"
#include "pkg/cmd/auditlog/auditlog_record.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/format_time.h"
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

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto filters = std::make_shared<Filters>();
  auto cmd = cmdutil::NewOrganizationListCommand(factory, kList, "List audit log entries",
      "  vrn audit-log list\n"
      "  vrn audit-log list --action core:vendor:create\n"
      "  vrn audit-log list --resource-type Vendor --limit 50",
      [filters] { return FilterOf(*filters); });
  cmd->Flags().String(&filters->action, "action", 0, "", "Filter by action (e.g. core:vendor:create)");
  cmd->Flags().String(&filters->actor_id, "actor-id", 0, "", "Filter by actor ID");
  cmd->Flags().String(&filters->resource_type, "resource-type", 0, "", "Filter by resource type (e.g. Vendor)");
  cmd->Flags().String(&filters->resource_id, "resource-id", 0, "", "Filter by resource ID");
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

cmdutil::IDList AuditLogEntryIDs() { return {.list = &kList, .name = {"action"}}; }

}  // namespace vrn::cmd::auditlog
