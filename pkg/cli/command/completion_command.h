#pragma once

// The standard `completion <shell>` command: it prints the completion script
// of the whole tree for bash, zsh, fish or PowerShell. A root that has no
// completion command of its own gets this one when it runs.

#include <memory>
#include <string_view>

#include "pkg/cli/command/command.h"

namespace vrn::command {

// `program` is the name the long text's examples use.
std::unique_ptr<Command> NewCompletionCommand(std::string_view program);

}  // namespace vrn::command
