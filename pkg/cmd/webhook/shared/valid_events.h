#pragma once

// The event types a webhook subscription can be subscribed to. The list is
// the program's own, not fetched: create and update refuse anything else
// before they read the configuration.

#include <string>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::webhook::shared {

// In the order the refusal message lists them.
const std::vector<std::string>& ValidEvents();

// Each value, in the order given, must be one of ValidEvents exactly (case
// and blanks count); the first that is not fails with
// "invalid --event value %q: valid values are ...".
Status ValidateEvents(const std::vector<std::string>& events);

}  // namespace vrn::cmd::webhook::shared
