#pragma once

// `vrn browse` (alias `vrn open`): opens the active host's web console, on
// the organization's page when one is known, or prints its address.

#include <memory>
#include <string>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::browse {

std::unique_ptr<command::Command> NewCmdBrowse(cmdutil::Factory& factory);

// The console's address on host: its HTTPS address unless the host already
// names a scheme, followed by "/organizations/<org>" when org is not empty.
// The organization goes in as it is, unescaped.
std::string ConsoleAddress(const std::string& host, const std::string& org);

}  // namespace vrn::cmd::browse
