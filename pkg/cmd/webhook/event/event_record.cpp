#include "pkg/cmd/webhook/event/event_record.h"

namespace vrn::cmd::webhook::event {

const cmdutil::RecordType& WebhookEventRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "WebhookEvent",
      {Text("id", "ID"), Text("status", "Status"), Text("eventType", "Event"), Text("createdAt", "Created")},
  };
  return type;
}

}  // namespace vrn::cmd::webhook::event
