#pragma once

// `vrn api`: any GraphQL query or mutation, answered with the raw body.

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::api {

std::unique_ptr<command::Command> NewCmdAPI(cmdutil::Factory& factory);

// The variables of `-f key=value` fields: a value that is JSON is taken as
// JSON, anything else as text. Null when there are no fields.
Result<vrn::api::Variables> ParseFields(const std::vector<std::string>& fields);

}  // namespace vrn::cmd::api
