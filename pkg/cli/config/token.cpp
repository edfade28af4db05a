#include "pkg/cli/config/token.h"

#include "pkg/cli/config/host.h"
#include "pkg/cli/config/paths.h"
#include "pkg/cli/keyring/keyring.h"

namespace vrn::config {

Status StoreToken(Config& config, const std::string& host, const std::string& token,
                  bool insecure, std::ostream& warnings) {
  if (insecure) {
    config.Hosts[host].Token = token;
    return {};
  }
  auto stored = keyring::Set(NormalizeHost(host), token);
  if (stored) {
    config.Hosts[host].Token.clear();
    return {};
  }
  if (!stored.error().Is(keyring::kUnavailable)) {
    return Fail(Wrap("cannot store the token in the system keyring", stored.error()));
  }
  auto path = ConfigPath();
  if (!path) return Fail(Wrap("cannot determine config directory", path.error()));
  warnings << "Warning: no system keyring available; storing the token in " << *path << "\n";
  config.Hosts[host].Token = token;
  return {};
}

Status ForgetToken(const std::string& host) {
  auto removed = keyring::Delete(NormalizeHost(host));
  if (!removed && !removed.error().Is(keyring::kUnavailable)) {
    return Fail(Wrap("cannot remove the token from the system keyring", removed.error()));
  }
  return {};
}

Result<bool> HasToken(const std::string& host, const HostConfig& entry) {
  if (!entry.Token.empty()) return true;
  auto token = KeyringToken(host);
  if (!token) return Fail(token.error());
  return !token->empty();
}

Result<std::string> KeyringToken(const std::string& host) {
  auto token = keyring::Get(NormalizeHost(host));
  if (!token) {
    if (token.error().Is(keyring::kUnavailable)) return std::string();
    return Fail(Wrap("cannot read the token from the system keyring", token.error()));
  }
  return token->value_or(std::string());
}

}  // namespace vrn::config
