#pragma once

// Build information and the User-Agent text sent to the platform.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrn::version {

struct BuildInfo {
  std::string Version;
  std::string Commit;
  std::string BuildDate;
  std::string RuntimeVersion;
};

// The runtime that built the program, as the version line ("gcc: 12.2.0")
// and the User-Agent ("gcc/12.2.0") name it.
inline constexpr std::string_view kRuntimeName = "gcc";

using BuildSetting = std::pair<std::string, std::string>;

// The rules that turn a module version and the recorded build settings into
// build information; GetBuildInfo feeds it what this build recorded.
BuildInfo MakeBuildInfo(bool metadata_readable, std::string_view module_version,
                        const std::vector<BuildSetting>& settings);

BuildInfo GetBuildInfo();
std::string UserAgent(std::string_view component);

// "<program> version <v> (commit: ..., built: ..., gcc: ...)" with a line
// break: what `vrn version` and both programs' --version print. The stamped
// version text wins over the build's own unless it is empty or "unknown".
std::string VersionLine(std::string_view program, std::string_view stamped);
std::string UserAgent(const BuildInfo& info, std::string_view component);

}  // namespace vrn::version
