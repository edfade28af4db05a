#include "pkg/cmd/webhook/shared/join_events.h"

namespace vrn::cmd::webhook::shared {

std::string JoinEvents(const cmdutil::Json& events) {
  std::string joined;
  if (!events.is_array()) return joined;
  for (const auto& event : events) joined += (joined.empty() ? "" : ", ") + cmdutil::CellText(event);
  return joined;
}

}  // namespace vrn::cmd::webhook::shared
