#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/webhook/shared/join_events.h"
#include "pkg/cmd/webhook/webhook.h"
#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::webhook {
namespace {

// Only the ID, the endpoint, the events and the times: a subscription's
// signing secret is never asked for.
const char* const kViewWebhookSubscription = R"(
query($id: ID!) {
  node(id: $id) {
    __typename
    ... on WebhookSubscription {
      id
      endpointUrl
      selectedEvents
      createdAt
      updatedAt
    }
  }
}
)";

void Sheet(cmdutil::DetailSheet& sheet, const cmdutil::SheetRecord& subscription) {
  sheet.Title("Webhook Subscription");
  const cmdutil::RecordType& type = WebhookSubscriptionRecord();
  sheet.Line(cmdutil::SheetLabel(type, "id"), cmdutil::CellText(subscription["id"]));
  sheet.Line(cmdutil::SheetLabel(type, "endpointUrl"), cmdutil::CellText(subscription["endpointUrl"]));
  sheet.Line(cmdutil::SheetLabel(type, "selectedEvents"), shared::JoinEvents(subscription["selectedEvents"]));
  sheet.Blank();
  sheet.Timestamps(subscription);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewWebhookSubscription,
       .thing = "webhook subscription",
       .declared = &WebhookSubscriptionRecord(),
       .record = cmdutil::Pick(WebhookSubscriptionRecord(),
                               {"id", "endpointUrl", "selectedEvents", "createdAt", "updatedAt"}),
       .sheet = Sheet},
      "View a webhook subscription");
  cmdutil::CompleteIDArgument(*cmd, factory, WebhookIDs());
  return cmd;
}

}  // namespace vrn::cmd::webhook
