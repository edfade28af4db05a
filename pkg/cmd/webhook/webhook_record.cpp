#include "pkg/cmd/webhook/webhook_record.h"

namespace vrn::cmd::webhook {

const cmdutil::RecordType& WebhookSubscriptionRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "WebhookSubscription",
      {Text("id", "ID"), Text("endpointUrl", "Endpoint"), TextList("selectedEvents", "Events"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::webhook
