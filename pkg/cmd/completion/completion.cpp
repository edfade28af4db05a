#include "pkg/cmd/completion/completion.h"

#include "pkg/cli/command/completion_command.h"

namespace vrn::cmd::completion {

std::unique_ptr<command::Command> NewCmdCompletion(cmdutil::Factory& factory) {
  // The parser's own completion command, writing to the program's output.
  auto cmd = command::NewCompletionCommand("vrn");
  cmd->SetOut(factory.IOStreams->Out());
  return cmd;
}

}  // namespace vrn::cmd::completion
