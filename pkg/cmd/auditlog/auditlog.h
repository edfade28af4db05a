#pragma once

// `vrn audit-log`: who did what to which resource in an organization, read
// only.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::auditlog {

std::unique_ptr<command::Command> NewCmdAuditLog(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdList(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdView(cmdutil::Factory& factory);

// The IDs of the default organization's audit-log entries, with their actions, for completion.
cmdutil::IDList AuditLogEntryIDs();

}  // namespace vrn::cmd::auditlog
