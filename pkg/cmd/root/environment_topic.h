#pragma once

// `vrn help environment`: every environment variable vrn reads, one row of
// EnvironmentVariables() a line.

#include <memory>

#include "pkg/cli/command/command.h"

namespace vrn::cmd::root {

// A help topic rather than a command: it has no action of its own, so
// `vrn environment` and `vrn help environment` both show its text.
std::unique_ptr<command::Command> NewCmdEnvironment();

}  // namespace vrn::cmd::root
