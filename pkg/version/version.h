#pragma once

// Build information and the User-Agent text sent to the platform.

#include <string>
#include <string_view>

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

// What the build recorded of the checkout: its version, commit and commit
// time ("dev", "unknown" and "unknown" when it recorded none).
BuildInfo GetBuildInfo();
std::string UserAgent(std::string_view component);

// "<program> version <v> (commit: ..., built: ..., gcc: ...)" with a line
// break: what `vrn version` and both programs' --version print. The stamped
// version text wins over the build's own unless it is empty or "unknown".
std::string VersionLine(std::string_view program, std::string_view stamped);
std::string UserAgent(const BuildInfo& info, std::string_view component);

}  // namespace vrn::version
