#include "pkg/cmd/version/version.h"

#include "pkg/cli/command/args.h"
#include "pkg/version/version.h"

namespace vrn::cmd::version {

void PrintVersion(const cmdutil::Factory& factory) {
  factory.IOStreams->Out() << ::vrn::version::VersionLine("vrn", factory.Version);
}

std::unique_ptr<command::Command> NewCmdVersion(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "version";
  cmd->Short = "Print the version of vrn";
  cmd->Run = [&factory](command::Command&, const command::Args&) -> Status {
    PrintVersion(factory);
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::version
