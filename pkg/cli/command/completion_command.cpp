#include "pkg/cli/command/completion_command.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cli/command/completion_script.h"

namespace vrn::command {

std::unique_ptr<Command> NewCompletionCommand(std::string_view program) {
  auto cmd = std::make_unique<Command>();
  cmd->Use = "completion <shell>";
  cmd->Short = "Generate shell completion scripts";
  cmd->Long = fmt::format(
      "Generate shell completion scripts for {0}.\n"
      "\n"
      "To load completions:\n"
      "\n"
      "Bash:\n"
      "  $ source <({0} completion bash)\n"
      "  # To load completions for each session, execute once:\n"
      "  # Linux:\n"
      "  $ {0} completion bash > /etc/bash_completion.d/{0}\n"
      "  # macOS:\n"
      "  $ {0} completion bash > $(brew --prefix)/etc/bash_completion.d/{0}\n"
      "\n"
      "Zsh:\n"
      "  $ source <({0} completion zsh)\n"
      "  # To load completions for each session, execute once:\n"
      "  $ {0} completion zsh > \"${{fpath[1]}}/_{0}\"\n"
      "\n"
      "Fish:\n"
      "  $ {0} completion fish | source\n"
      "  # To load completions for each session, execute once:\n"
      "  $ {0} completion fish > ~/.config/fish/completions/{0}.fish\n"
      "\n"
      "PowerShell:\n"
      "  PS> {0} completion powershell | Out-String | Invoke-Expression\n"
      "  # To load completions for each session, execute once:\n"
      "  PS> {0} completion powershell > {0}.ps1\n",
      program);
  cmd->DisableFlagsInUseLine = true;
  cmd->ValidArgs = {"bash", "zsh", "fish", "powershell"};
  cmd->ArgsRule = args::All({args::Exact(1), args::OnlyValid()});
  cmd->Run = [](Command& self, const Args& args) -> Status {
    // Always the whole tree, wherever this command hangs.
    const Command* root = &self;
    while (root->Parent() != nullptr) root = root->Parent();
    auto script = CompletionScript(args[0], root->Name());
    if (!script) return Fail(script.error());
    std::ostream& out = self.Out();
    out << *script;
    out.flush();
    if (!out) return Fail("cannot write completion script: {}", std::strerror(errno));
    return {};
  };
  return cmd;
}

}  // namespace vrn::command
