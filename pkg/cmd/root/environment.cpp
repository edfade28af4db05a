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

bool IsNonInteractiveEnv() { return !NonInteractiveEnvCauses().empty(); }

std::vector<std::string> NonInteractiveEnvCauses() {
  std::vector<std::string> causes;
  auto cause = [&causes](const char* name, std::string_view value) {
    causes.push_back(std::string(name) + "=" + std::string(value));
  };
  auto no_interactive = Env("VARNU_NO_INTERACTIVE");
  if (no_interactive == "1" || no_interactive == "true") cause("VARNU_NO_INTERACTIVE", no_interactive);
  auto ci = Env("CI");
  if (ci == "true" || ci == "1") cause("CI", ci);
  if (Env("DEBIAN_FRONTEND") == "noninteractive") cause("DEBIAN_FRONTEND", "noninteractive");
  if (Env("TERM") == "dumb") cause("TERM", "dumb");
  return causes;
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
