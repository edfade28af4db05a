#pragma once

// `vrn finding`: an organization's audit findings (nonconformities,
// observations and exceptions).

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::finding {

// The enumerations the commands check themselves, in the order their
// messages list them.
inline const std::vector<std::string> kKinds = {"MINOR_NONCONFORMITY", "MAJOR_NONCONFORMITY", "OBSERVATION",
                                                "EXCEPTION"};
inline const std::vector<std::string> kStatuses = {"OPEN",          "IN_PROGRESS", "CLOSED",
                                                   "RISK_ACCEPTED", "MITIGATED",   "FALSE_POSITIVE"};
inline const std::vector<std::string> kPriorities = {"LOW", "MEDIUM", "HIGH"};

// Help texts the create and update commands share.
inline constexpr const char* kIdentifiedOnUsage = "Date identified (2027-03-31 or RFC 3339 time)";
inline constexpr const char* kDueDateUsage = "Due date (2027-03-31 or RFC 3339 time)";

// --org, defaulting to the host's organization, and --organization, the
// name the flag had before, hidden from help, for the same value: when both
// are given the later wins.
void AddOrganizationFlags(command::Command& command, std::string& organization);

std::unique_ptr<command::Command> NewCmdFinding(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdCreate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdate(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdDelete(cmdutil::Factory& factory);

// The IDs of the default organization's findings, with their references, for completion.
cmdutil::IDList FindingIDs();

}  // namespace vrn::cmd::finding
