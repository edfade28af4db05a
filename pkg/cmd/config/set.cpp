#include "pkg/cli/command/args.h"
#include "pkg/cli/config/lock.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/config/config.h"

namespace vrn::cmd::config {

std::unique_ptr<command::Command> NewCmdConfigSet(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "set <key> <value>";
  cmd->Short = "Update configuration with a value for the given key";
  cmd->Long =
      "Update configuration with a value for the given key.\n"
      "\n"
      "Available keys: editor, browser, pager, prompt, http_timeout";
  cmd->Example =
      "  # Set the default editor\n"
      "  vrn config set editor vim\n"
      "\n"
      "  # Set the HTTP timeout to 60 seconds\n"
      "  vrn config set http_timeout 60s\n"
      "\n"
      "  # Disable interactive prompts\n"
      "  vrn config set prompt disabled";
  cmd->ValidArgs = vrn::config::ValidKeys();  // offered by completion only
  // The value, where the key takes only a few.
  cmd->ValidArgsFunction = [](const command::Args& args) {
    if (args.size() == 1 && args[0] == "prompt") return std::vector<std::string>{"enabled", "disabled"};
    return std::vector<std::string>{};
  };
  cmd->ArgsRule = command::args::Exact(2);
  cmd->Run = [&factory](command::Command&, const command::Args& args) -> Status {
    // Held from the load to the save, so that concurrent runs lose nothing.
    auto lock = vrn::config::Lock::Acquire();
    if (!lock) return Fail(lock.error());
    auto cfg = factory.Config();
    if (!cfg) return Fail(cfg.error());
    if (auto status = cfg->Set(args[0], args[1]); !status) return status;
    if (auto status = cfg->Save(); !status) return status;
    factory.IOStreams->ErrOut() << "Set " << text::Visible(args[0]) << " to " << text::Visible(args[1]) << "\n";
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::config
