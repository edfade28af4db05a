#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/webhook/event/event.h"
#include "pkg/cmd/webhook/event/event_record.h"

namespace vrn::cmd::webhook::event {
namespace {

const char* const kListWebhookEvents = R"(
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: WebhookEventOrder) {
  node(id: $id) {
    __typename
    ... on WebhookSubscription {
      events(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            status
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

// The status is the server's word, shown as it comes.
const cmdutil::ListDefinition kList = {
    .document = kListWebhookEvents,
    .things = "webhook events",
    .parent_type = "WebhookSubscription",
    .parent_thing = "webhook subscription",
    .connection = "events",
    .order_fields = {"CREATED_AT"},
    .declared = &WebhookEventRecord(),
    .record = cmdutil::Pick(WebhookEventRecord(), {"id", "status", "createdAt"}),
    .columns = {{"ID", "id"},
                {"STATUS", "status", nullptr, cmdutil::Cut::kEnumeration},
                {"CREATED", "createdAt", cmdutil::TimeCell}},
    .limit_things = "events",
    .showing_things = "events",
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory, const cmdutil::IDList& webhooks) {
  auto cmd =
      cmdutil::NewChildListCommand(factory, kList, "list <webhook-id>", "List events for a webhook subscription");
  cmdutil::CompleteIDArgument(*cmd, factory, webhooks);
  return cmd;
}

}  // namespace vrn::cmd::webhook::event
