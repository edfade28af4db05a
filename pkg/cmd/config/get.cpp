#include "pkg/cli/command/args.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/config/config.h"

namespace vrn::cmd::config {

std::unique_ptr<command::Command> NewCmdConfigGet(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "get <key>";
  cmd->Short = "Print the value of a given configuration key";
  cmd->Long =
      "Print the value of a given configuration key.\n"
      "\n"
      "Available keys: editor, browser, pager, prompt, http_timeout";
  cmd->Example =
      "  # Get the configured editor\n"
      "  vrn config get editor\n"
      "\n"
      "  # Get the HTTP timeout\n"
      "  vrn config get http_timeout";
  cmd->ValidArgs = vrn::config::ValidKeys();  // offered by completion only
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Run = [&factory](command::Command&, const command::Args& args) -> Status {
    auto cfg = factory.Config();
    if (!cfg) return Fail(cfg.error());
    auto value = cfg->Get(args[0]);
    if (!value) return Fail(value.error());
    // A value for scripts, byte for byte; at a terminal a value written by
    // hand cannot drive it.
    auto& streams = *factory.IOStreams;
    streams.Out() << (streams.IsStdoutTTY() ? text::Visible(*value) : *value) << "\n";
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::config
