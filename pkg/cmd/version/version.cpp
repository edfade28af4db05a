#include "pkg/cmd/version/version.h"

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/version/version.h"

namespace vrn::cmd::version {

std::unique_ptr<command::Command> NewCmdVersion(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "version";
  cmd->Short = "Print the version of vrn";
  cmd->Run = [&factory](command::Command&, const command::Args&) -> Status {
    auto info = ::vrn::version::GetBuildInfo();
    const std::string& shown =
        factory.Version.empty() || factory.Version == "unknown" ? info.Version : factory.Version;
    factory.IOStreams->Out() << fmt::format("vrn version {} (commit: {}, built: {}, {}: {})\n", shown,
                                            info.Commit, info.BuildDate,
                                            ::vrn::version::kRuntimeName, info.RuntimeVersion);
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::version
