#include <cstdlib>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/host.h"

namespace vrn::config {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

Result<ChosenHost> Config::DefaultHost() const {
  const std::string env_host = Environment("VARNU_HOST");
  const std::string env_token = Environment("VARNU_TOKEN");

  if (!env_host.empty()) {
    ChosenHost chosen{NormalizeHost(env_host), {}};
    if (auto stored = Hosts.find(chosen.name); stored != Hosts.end()) {
      chosen.config = stored->second;
    }
    if (!env_token.empty()) chosen.config.Token = env_token;
    return chosen;
  }

  // Hosts is ordered by byte value, so its first entry is the first host in
  // sorted order.
  auto active = ActiveHost.empty() ? Hosts.end() : Hosts.find(ActiveHost);
  if (active == Hosts.end()) active = Hosts.begin();

  if (!env_token.empty()) {
    if (Hosts.empty()) {
      return Fail("VARNU_TOKEN is set but no host configured; run 'vrn auth login' first");
    }
    return ChosenHost{active->first, {env_token, active->second.Organization}};
  }
  if (Hosts.empty()) return Fail("not logged in; run 'vrn auth login' first");
  return ChosenHost{active->first, active->second};
}

}  // namespace vrn::config
