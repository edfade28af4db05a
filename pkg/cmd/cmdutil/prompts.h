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

// "{name} is required; pass --{name} or run interactively" when empty.
Status RequireValue(std::string_view name, const std::string& value);

}  // namespace vrn::cmdutil
