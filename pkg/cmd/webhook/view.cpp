#include "pkg/cmd/cmdutil/view.h"
#include "pkg/cmd/webhook/shared/join_events.h"
#include "pkg/cmd/webhook/webhook.h"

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
  sheet.Line("ID:", cmdutil::CellText(subscription["id"]));
  sheet.Line("Endpoint:", cmdutil::CellText(subscription["endpointUrl"]));
  sheet.Line("Events:", shared::JoinEvents(subscription["selectedEvents"]));
  sheet.Blank();
  sheet.Timestamps(subscription);
}

}  // namespace

std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewViewCommand(
      factory,
      {.document = kViewWebhookSubscription,
       .thing = "webhook subscription",
       .type = "WebhookSubscription",
       .record = {cmdutil::Text("id"), cmdutil::Text("endpointUrl"), cmdutil::TextList("selectedEvents"),
                  cmdutil::Text("createdAt"), cmdutil::Text("updatedAt")},
       .sheet = Sheet},
      "View a webhook subscription");
  cmdutil::CompleteIDArgument(*cmd, factory, WebhookIDs());
  return cmd;
}

}  // namespace vrn::cmd::webhook
