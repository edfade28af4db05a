#pragma once

// `vrn document-version`: the rich-text content of document versions.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmd::documentversion {

std::unique_ptr<command::Command> NewCmdDocumentVersion(cmdutil::Factory& factory);
std::unique_ptr<command::Command> NewCmdUpdateContent(cmdutil::Factory& factory);

}  // namespace vrn::cmd::documentversion
