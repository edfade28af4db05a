#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/webhook/webhook.h"
#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::webhook {
namespace {

// The server lists the subscriptions of the organization the token acts
// in, so the list hangs from the viewer, not from an organization node.
const char* const kListWebhookSubscriptions = R"(
query($first: Int, $after: CursorKey, $orderBy: WebhookSubscriptionOrder) {
  viewer {
    organization {
      webhookSubscriptions(first: $first, after: $after, orderBy: $orderBy) {
        totalCount
        edges {
          node {
            id
            endpointUrl
            selectedEvents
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

// "1 events" too: the column counts, it does not speak.
std::string EventsCell(std::string_view json) {
  const cmdutil::Json events = cmdutil::Json::parse(json, nullptr, false);
  return fmt::format("{} events", events.is_array() ? events.size() : 0);
}

const cmdutil::ListDefinition kList = {
    .document = kListWebhookSubscriptions,
    .things = "webhook subscriptions",
    // No parent node: the connection is found by root_path.
    .parent_type = "",
    .parent_thing = "",
    .connection = "",
    .order_fields = {"CREATED_AT"},
    .declared = &WebhookSubscriptionRecord(),
    .record = cmdutil::Pick(WebhookSubscriptionRecord(), {"id", "endpointUrl", "selectedEvents", "createdAt"}),
    .columns = {{"ID", "id"},
                {"ENDPOINT", "endpointUrl", nullptr, cmdutil::Cut::kFreeText},
                {"EVENTS", "selectedEvents", EventsCell, cmdutil::Cut::kFreeText},
                {"CREATED", "createdAt", cmdutil::TimeCell}},
    .root_path = {"viewer", "organization", "webhookSubscriptions"},
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Aliases = {"ls"};
  cmd->Short = "List webhook subscriptions";
  cmd->ArgsRule = command::args::None();
  cmd->Documents = {kListWebhookSubscriptions};
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Run = [&factory, flags](command::Command&, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output, *factory.IOStreams); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    return cmdutil::RunList(factory, *session, kList, *flags, "");
  };
  return cmd;
}

cmdutil::IDList WebhookIDs() { return {.list = &kList, .name = {"endpointUrl"}}; }

}  // namespace vrn::cmd::webhook
