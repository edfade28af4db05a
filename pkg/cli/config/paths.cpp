#include "pkg/cli/config/paths.h"

#include <cstdlib>

namespace vrn::config {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The operating system's per-user configuration directory.
Result<std::string> UserConfigDir() {
#ifdef __APPLE__
  std::string home = Environment("HOME");
  if (home.empty()) return Fail("$HOME is not defined");
  return home + "/Library/Application Support";
#else
  // A relative $XDG_CONFIG_HOME is invalid and must be ignored.
  std::string xdg = Environment("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  std::string home = Environment("HOME");
  if (home.empty()) return Fail("neither $XDG_CONFIG_HOME nor $HOME are defined");
  return home + "/.config";
#endif
}

}  // namespace

Result<std::string> ConfigDir() {
  auto dir = UserConfigDir();
  if (!dir) return dir;
  return *dir + "/vrn";
}

Result<std::string> ConfigPath() {
  auto dir = ConfigDir();
  if (!dir) return dir;
  return *dir + "/config.yaml";
}

}  // namespace vrn::config
