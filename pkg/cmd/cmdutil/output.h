#pragma once

// The output flag and enumeration checks shared by every record command.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmdutil {

// Registers --output/-o on the command; the value lives as long as it.
std::shared_ptr<std::string> AddOutputFlag(command::Command& command);

// Accepts json and table; an empty value becomes "table" in place.
Status ValidateOutputFlag(std::string& output);

// Accepts only one of the allowed values, exactly.
Status ValidateEnum(std::string_view flag, std::string_view value,
                    const std::vector<std::string>& allowed);

}  // namespace vrn::cmdutil
