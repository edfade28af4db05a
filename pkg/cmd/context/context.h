#pragma once

// `vrn context`: the five Markdown sections that describe an organization.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::context {

std::unique_ptr<command::Command> NewCmdContext(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdGet(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);

// The organization message of both verbs, which default --org: worded
// otherwise than cmdutil::kOrganizationRequired of the record groups.
inline constexpr std::string_view kContextOrganizationRequired =
    "organization ID is required: pass --org or run `vrn auth login`";

}  // namespace vrn::cmd::context
