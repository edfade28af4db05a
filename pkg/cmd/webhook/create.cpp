#include <fmt/format.h>

#include "pkg/cmd/cmdutil/create.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/webhook/shared/join_events.h"
#include "pkg/cmd/webhook/shared/valid_events.h"
#include "pkg/cmd/webhook/webhook.h"
#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::webhook {
namespace {

const char* const kCreateWebhookSubscription = R"(
mutation($input: CreateWebhookSubscriptionInput!) {
  createWebhookSubscription(input: $input) {
    webhookSubscriptionEdge {
      node {
        id
        endpointUrl
        selectedEvents
      }
    }
  }
}
)";

std::string CreateExample() {
  const std::string command = "  vrn webhook create --url https://example.com/webhook";
  std::string all;
  for (const auto& event : shared::ValidEvents()) all += " --event " + event;
  return "  # Create a webhook for all meeting events\n" + command +
         " --event MEETING_CREATED --event MEETING_UPDATED --event MEETING_DELETED\n"
         "\n"
         "  # Create a webhook for all supported events\n" +
         command + all;
}

std::string Created(const cmdutil::Json& subscription) {
  return fmt::format("Created webhook subscription {}\nEndpoint: {}\nEvents: {}\n",
                     cmdutil::CellText(subscription["id"]), cmdutil::CellText(subscription["endpointUrl"]),
                     shared::JoinEvents(subscription["selectedEvents"]));
}

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  // Event types are checked before the configuration is read; the URL is
  // the server's to judge.
  return cmdutil::NewCreateCommand(
      factory,
      {.document = kCreateWebhookSubscription,
       .thing = "webhook subscription",
       .path = {"createWebhookSubscription", "webhookSubscriptionEdge", "node"},
       .record = cmdutil::Pick(WebhookSubscriptionRecord(), {"id", "endpointUrl", "selectedEvents"}),
       .flags = {{.flag = "url", .key = "endpointUrl", .usage = "Webhook endpoint URL (required)", .required = true},
                 {.flag = "event",
                  .key = "selectedEvents",
                  .usage = "Event types to subscribe to (required, can be repeated)",
                  .kind = cmdutil::InputKind::kTextList,
                  .allowed = shared::ValidEvents(),
                  .required = true}},
       .short_text = "Create a webhook subscription",
       .example = CreateExample(),
       .id_flags = {{"org", org::OrganizationIDs()}},
       .success = Created});
}

}  // namespace vrn::cmd::webhook
