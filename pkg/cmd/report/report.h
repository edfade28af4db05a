#pragma once

// `vrn report`: figures for a management review or an audit, computed on
// the client from complete lists: findings by owner or status, the risk
// register by score, the coverage of a statement of applicability.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::report {

std::unique_ptr<command::Command> NewCmdReport(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdFindings(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdRisks(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdSoa(cmdutil::Factory& factory);

}  // namespace vrn::cmd::report
