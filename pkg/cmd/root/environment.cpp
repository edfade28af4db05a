#include "pkg/cmd/root/environment.h"

#include <cstdlib>
#include <string_view>

namespace vrn::cmd::root {
namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool IsNonInteractiveEnv() {
  auto no_interactive = Env("VARNU_NO_INTERACTIVE");
  if (no_interactive == "1" || no_interactive == "true") return true;
  auto ci = Env("CI");
  if (ci == "true" || ci == "1") return true;
  if (Env("DEBIAN_FRONTEND") == "noninteractive") return true;
  return Env("TERM") == "dumb";
}

bool IsNoColorEnv() {
  if (std::getenv("NO_COLOR") != nullptr) return true;
  return Env("TERM") == "dumb";
}

bool IsColorForcedEnv() {
  auto force = Env("CLICOLOR_FORCE");
  return !force.empty() && force != "0";
}

}  // namespace vrn::cmd::root
