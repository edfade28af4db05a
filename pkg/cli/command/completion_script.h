#pragma once

// The completion scripts, one per shell. Each registers itself for the
// program and, at every completion, asks the program for candidates through
// its hidden completion request (see completion.h), so the scripts never
// need regenerating when commands or flags change.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::command {

// "bash", "zsh", "fish" or "powershell"; any other shell fails with
// "unsupported shell: %s".
Result<std::string> CompletionScript(std::string_view shell, std::string_view program);

std::string BashCompletionScript(std::string_view program);
std::string ZshCompletionScript(std::string_view program);
std::string FishCompletionScript(std::string_view program);
std::string PowerShellCompletionScript(std::string_view program);

namespace internal {
// The template with @PROGRAM@ replaced by the program's name and @IDENT@ by
// the name made fit for shell function names.
std::string FillTemplate(std::string_view text, std::string_view program);
}  // namespace internal

}  // namespace vrn::command
