#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/webhook/shared/valid_events.h"
#include "pkg/cmd/webhook/webhook.h"
#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::webhook {
namespace {

const char* const kUpdateWebhookSubscription = R"(
mutation($input: UpdateWebhookSubscriptionInput!) {
  updateWebhookSubscription(input: $input) {
    webhookSubscription {
      id
      endpointUrl
      selectedEvents
    }
  }
}
)";

const std::vector<std::string> kPath = {"updateWebhookSubscription", "webhookSubscription"};
const cmdutil::RecordShape kSubscription = cmdutil::Pick(WebhookSubscriptionRecord(), {"id", "endpointUrl", "selectedEvents"});

struct Options {
  std::string url;
  std::vector<std::string> events;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "update <id>";
  cmd->Short = "Update a webhook subscription";
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Documents = {kUpdateWebhookSubscription};
  cmdutil::AddRead(*cmd, kUpdateWebhookSubscription, kPath, kSubscription);
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->url, "url", 0, "", "Webhook endpoint URL");
  cmd->Flags()
      .StringSlice(&opts->events, "event", 0, "Event types to subscribe to (replaces existing)")
      .completions = shared::ValidEvents();
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, output](command::Command& self, const command::Args& args) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // The input is settled before the configuration is read, so a wrong
    // event or an empty update fails even without a sign-in.
    api::Variables input = {{"id", args[0]}};
    if (self.Changed("url")) input["endpointUrl"] = opts->url;
    if (self.Changed("event")) {
      if (auto status = shared::ValidateEvents(opts->events); !status) return status;
      // The whole list on the server is replaced by this one.
      input["selectedEvents"] = api::Variables(opts->events);
    }
    if (input.size() == 1) return Fail("at least one of --url or --event must be specified");
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    auto record = cmdutil::Mutate(*session, kUpdateWebhookSubscription, input, kPath, kSubscription);
    if (!record) return Fail(record.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *record,
                                 fmt::format("Updated webhook subscription {}\n", cmdutil::CellText((*record)["id"])));
  };
  cmdutil::CompleteIDArgument(*cmd, factory, WebhookIDs());
  return cmd;
}

}  // namespace vrn::cmd::webhook
