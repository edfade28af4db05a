#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/webhook/shared/join_events.h"
#include "pkg/cmd/webhook/shared/valid_events.h"
#include "pkg/cmd/webhook/webhook.h"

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

struct Options {
  std::string org, url;
  std::vector<std::string> events;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = "Create a webhook subscription";
  cmd->Example = CreateExample();
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kCreateWebhookSubscription};
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->org, "org", 0, "", "Organization ID");
  cmd->Flags().String(&opts->url, "url", 0, "", "Webhook endpoint URL (required)");
  cmd->Flags()
      .StringSlice(&opts->events, "event", 0, "Event types to subscribe to (required, can be repeated)")
      .completions = shared::ValidEvents();
  cmd->MarkFlagRequired("url");
  cmd->MarkFlagRequired("event");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, output](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // Event types are checked before the configuration is read; the URL is
    // the server's to judge.
    if (auto status = shared::ValidateEvents(opts->events); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = cmdutil::DefaultOrganization(*session, opts->org); !status) return status;
    api::Variables input = {{"organizationId", opts->org},
                            {"endpointUrl", opts->url},
                            {"selectedEvents", api::Variables(opts->events)}};
    auto node = cmdutil::Mutate(
        *session, kCreateWebhookSubscription, input, {"createWebhookSubscription", "webhookSubscriptionEdge", "node"},
        {cmdutil::Text("id"), cmdutil::Text("endpointUrl"), cmdutil::TextList("selectedEvents")});
    if (!node) return Fail(node.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *node,
                                 fmt::format("Created webhook subscription {}\nEndpoint: {}\nEvents: {}\n",
                                             cmdutil::CellText((*node)["id"]),
                                             cmdutil::CellText((*node)["endpointUrl"]),
                                             shared::JoinEvents((*node)["selectedEvents"])));
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::webhook
