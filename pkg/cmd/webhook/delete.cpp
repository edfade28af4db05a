#include "pkg/cmd/cmdutil/delete.h"
#include "pkg/cmd/webhook/webhook.h"

namespace vrn::cmd::webhook {
namespace {

const char* const kDeleteWebhookSubscription = R"(
mutation($input: DeleteWebhookSubscriptionInput!) {
  deleteWebhookSubscription(input: $input) {
    deletedWebhookSubscriptionId
  }
}
)";

}  // namespace

std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory) {
  auto cmd = cmdutil::NewDeleteCommand(factory, {.document = kDeleteWebhookSubscription,
                                             .thing = "webhook subscription",
                                             .input_key = "webhookSubscriptionId",
                                             .member = "deleteWebhookSubscription",
                                             .id_field = "deletedWebhookSubscriptionId",
                                             .short_text = "Delete a webhook subscription"});
  cmdutil::CompleteIDArgument(*cmd, factory, WebhookIDs());
  return cmd;
}

}  // namespace vrn::cmd::webhook
