#pragma once

// Asking for missing values, only when a person is at the terminal, and the
// required-value checks that follow.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/prompt/prompt.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmdutil {

// Each asks only when IsInteractive and the value is still empty, and writes
// the answer into it.
Status AskText(Factory& factory, std::string_view title, std::string& value);
Status AskMultiline(Factory& factory, std::string_view title, std::string& value);
Status AskChoice(Factory& factory, std::string_view title, const std::vector<prompt::Option>& options,
                 std::string& value);

// The failure for a value a prompt would have asked for: below its message
// the entry tells a person at the terminal why prompts are off.
std::unexpected<Error> FailUnasked(std::string message);

// "{name} is required; pass --{name} or run interactively" when empty.
Status RequireValue(std::string_view name, const std::string& value);

}  // namespace vrn::cmdutil
