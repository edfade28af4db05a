#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/webhook/event/event.h"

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

std::string CreatedCell(const cmdutil::Json& event) {
  return cmdutil::FormatTime(cmdutil::CellText(event["createdAt"]));
}

// The status is the server's word, shown as it comes.
const cmdutil::ListDefinition kList = {
    .document = kListWebhookEvents,
    .things = "webhook events",
    .parent_type = "WebhookSubscription",
    .parent_thing = "webhook subscription",
    .connection = "events",
    .order_fields = {"CREATED_AT"},
    .record = {cmdutil::Text("id"), cmdutil::Text("status"), cmdutil::Text("createdAt")},
    .columns = {{"ID", "id"}, {"STATUS", "status"}, {"CREATED", "createdAt", CreatedCell}},
    .limit_things = "events",
    .showing_things = "events",
};

}  // namespace

std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list <webhook-id>";
  cmd->Aliases = {"ls"};
  cmd->Short = "List events for a webhook subscription";
  cmd->ArgsRule = command::args::Exact(1);
  auto flags = cmdutil::AddListFlags(*cmd, kList);
  cmd->Run = [&factory, flags](command::Command&, const command::Args& args) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*flags->output); !status) return status;
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    return cmdutil::RunList(factory, *session, kList, *flags, args[0]);
  };
  return cmd;
}

}  // namespace vrn::cmd::webhook::event
