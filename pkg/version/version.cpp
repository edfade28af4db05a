#include "pkg/version/version.h"

#include <fmt/format.h>

#include "pkg/version/build_settings.h"

namespace vrn::version {
namespace {

std::string RuntimeVersion() { return __VERSION__; }

}  // namespace

BuildInfo GetBuildInfo() {
  const std::string_view version = VRN_MODULE_VERSION;
  return {version.empty() ? "dev" : std::string(version), VRN_COMMIT, VRN_BUILD_DATE, RuntimeVersion()};
}

std::string UserAgent(const BuildInfo& info, std::string_view component) {
  std::string runtime = fmt::format("{}/{}", kRuntimeName, info.RuntimeVersion);
  if (info.Version == "dev" && info.Commit == "unknown") {
    return fmt::format("Varnu/dev ({}) {}", component, runtime);
  }
  std::string meta(component);
  if (info.Commit != "unknown") meta += "; commit=" + info.Commit;
  if (info.BuildDate != "unknown") meta += "; built=" + info.BuildDate;
  return fmt::format("Varnu/{} ({}) {}", info.Version, meta, runtime);
}

std::string UserAgent(std::string_view component) { return UserAgent(GetBuildInfo(), component); }

std::string VersionLine(std::string_view program, std::string_view stamped) {
  BuildInfo info = GetBuildInfo();
  std::string_view shown = stamped.empty() || stamped == "unknown" ? std::string_view(info.Version) : stamped;
  return fmt::format("{} version {} (commit: {}, built: {}, {}: {})\n", program, shown, info.Commit,
                     info.BuildDate, kRuntimeName, info.RuntimeVersion);
}

}  // namespace vrn::version
