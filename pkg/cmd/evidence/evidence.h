#pragma once

// `vrn evidence`: packages of an organization's records for auditors,
// written so that anybody can verify and reproduce them byte for byte.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::evidence {

std::unique_ptr<command::Command> NewCmdEvidence(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdExport(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdVerify(cmdutil::Factory& factory);

}  // namespace vrn::cmd::evidence
