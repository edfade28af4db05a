#pragma once

// `vrn risk`: an organization's risk register.

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::risk {

// The treatments a risk can have; offered to completion, never checked
// here: the server refuses the others.
inline const std::vector<std::string> kTreatments = {"MITIGATED", "ACCEPTED", "AVOIDED", "TRANSFERRED"};

std::unique_ptr<command::Command> NewCmdRisk(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// The IDs of the default organization's risks, for completion.
cmdutil::IDList RiskIDs();

}  // namespace vrn::cmd::risk
