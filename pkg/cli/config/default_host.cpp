#include <cstdlib>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/host.h"
#include "pkg/cli/config/token.h"

namespace vrn::config {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A stored entry without a token has it in the keyring (or has none). Only
// here is the keyring asked, so that commands that need no token never
// load it.
Status FillTokenFromKeyring(ChosenHost& chosen) {
  if (!chosen.config.Token.empty()) return {};
  auto token = KeyringToken(chosen.name);
  if (!token) return Fail(token.error());
  chosen.config.Token = std::move(*token);
  return {};
}

}  // namespace

Result<std::string> Config::DefaultHostName() const {
  if (const std::string env_host = Environment("VARNU_HOST"); !env_host.empty()) {
    if (auto valid = CheckHostName(env_host); !valid) return Fail(valid.error());
    return NormalizeHost(env_host);
  }
  if (Hosts.empty()) {
    if (!Environment("VARNU_TOKEN").empty()) {
      return Fail("VARNU_TOKEN is set but no host configured; run 'vrn auth login' first");
    }
    return Fail("not logged in; run 'vrn auth login' first");
  }
  // Hosts is ordered by byte value, so its first entry is the first host in
  // sorted order.
  auto active = ActiveHost.empty() ? Hosts.end() : Hosts.find(ActiveHost);
  if (active == Hosts.end()) active = Hosts.begin();
  // A file written by hand may name more than a host: refused when used, so
  // that the file still loads and `auth logout --hostname` can remove it.
  if (auto valid = CheckHostName(active->first); !valid) return Fail(valid.error());
  return active->first;
}

Result<ChosenHost> Config::DefaultHost() const {
  auto name = DefaultHostName();
  if (!name) return Fail(name.error());
  ChosenHost chosen{std::move(*name), {}};
  // VARNU_HOST may name a host that is not stored: then only VARNU_TOKEN
  // gives it a token.
  auto stored = Hosts.find(chosen.name);
  if (stored != Hosts.end()) chosen.config = stored->second;
  if (const std::string env_token = Environment("VARNU_TOKEN"); !env_token.empty()) {
    chosen.config.Token = env_token;
  } else if (stored != Hosts.end()) {
    if (auto filled = FillTokenFromKeyring(chosen); !filled) return Fail(filled.error());
  }
  return chosen;
}

}  // namespace vrn::config
