#include "pkg/version/version.h"

#include <fmt/format.h>

#include "pkg/version/build_settings.h"

namespace vrn::version {
namespace {

std::string RuntimeVersion() { return __VERSION__; }

}  // namespace

BuildInfo MakeBuildInfo(bool metadata_readable, std::string_view module_version,
                        const std::vector<BuildSetting>& settings) {
  BuildInfo info{"dev", "unknown", "unknown", RuntimeVersion()};
  if (!metadata_readable) return info;
  if (!module_version.empty() && module_version != "(devel)") info.Version = module_version;
  for (const auto& [key, value] : settings) {
    if (key == "vcs.revision") {
      info.Commit = value.substr(0, 7);
    } else if (key == "vcs.time") {
      info.BuildDate = value;
    } else if (key == "vcs.modified" && value == "true" && info.Commit != "unknown") {
      info.Commit += "-dirty";
    }
  }
  return info;
}

BuildInfo GetBuildInfo() {
  static const std::vector<BuildSetting> settings = {VRN_BUILD_SETTINGS};
  return MakeBuildInfo(true, VRN_MODULE_VERSION, settings);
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
