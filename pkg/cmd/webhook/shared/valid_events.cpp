#include "pkg/cmd/webhook/shared/valid_events.h"

#include "pkg/cmd/cmdutil/output.h"

namespace vrn::cmd::webhook::shared {

const std::vector<std::string>& ValidEvents() {
  static const std::vector<std::string> events = {
      "MEETING_CREATED",    "MEETING_UPDATED",    "MEETING_DELETED", "VENDOR_CREATED",
      "VENDOR_UPDATED",     "VENDOR_DELETED",     "USER_CREATED",    "USER_UPDATED",
      "USER_DELETED",       "OBLIGATION_CREATED", "OBLIGATION_UPDATED", "OBLIGATION_DELETED",
  };
  return events;
}

Status ValidateEvents(const std::vector<std::string>& events) {
  for (const auto& event : events) {
    if (auto status = cmdutil::ValidateEnum("event", event, ValidEvents()); !status) return status;
  }
  return {};
}

}  // namespace vrn::cmd::webhook::shared
