#pragma once

#include <string>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::webhook::shared {

// A subscription's selected events as create and view show them: joined
// with ", ", nothing at all for an empty or absent list.
std::string JoinEvents(const cmdutil::Json& events);

}  // namespace vrn::cmd::webhook::shared
