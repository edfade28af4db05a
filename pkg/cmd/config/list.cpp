#include "pkg/cli/command/args.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/config/config.h"

namespace vrn::cmd::config {

std::unique_ptr<command::Command> NewCmdConfigList(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "list";
  cmd->Short = "Print a list of configuration keys and values";
  cmd->Aliases = {"ls"};
  cmd->ArgsRule = command::args::None();
  cmd->Run = [&factory](command::Command&, const command::Args&) -> Status {
    auto cfg = factory.Config();
    if (!cfg) return Fail(cfg.error());
    auto& streams = *factory.IOStreams;
    // As get does: exact for scripts, made visible at a terminal.
    const bool terminal = streams.IsStdoutTTY();
    for (const auto& key : vrn::config::ValidKeys()) {
      auto value = cfg->Get(key);
      if (!value) return Fail(value.error());
      streams.Out() << key << "=" << (terminal ? text::Visible(*value) : *value) << "\n";
    }
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::config
