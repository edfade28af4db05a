// Load and Save: the configuration record and its file.

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/files.h"
#include "pkg/cli/config/host.h"
#include "pkg/cli/config/paths.h"
#include "pkg/cli/config/yaml.h"

namespace vrn::config {
namespace {

// Stored host names are brought to their normal form. Sign-in stores a host
// as typed, so a key that is not yet normal was written by the latest
// sign-in: when it duplicates a normal key it is the newer entry and wins,
// with its unknown keys (or none).
void NormalizeHosts(Config& config) {
  std::map<std::string, HostConfig> hosts;
  std::map<std::string, std::string> unknown;
  for (bool typed_keys : {false, true}) {
    for (const auto& [name, host] : config.Hosts) {
      std::string normal = NormalizeHost(name);
      if ((normal != name) != typed_keys) continue;
      if (auto kept = config.unknown.hosts.find(name); kept != config.unknown.hosts.end()) {
        unknown.insert_or_assign(normal, kept->second);
      } else {
        unknown.erase(normal);
      }
      hosts.insert_or_assign(std::move(normal), host);
    }
  }
  config.Hosts = std::move(hosts);
  config.unknown.hosts = std::move(unknown);
}

}  // namespace

Result<Config> Load() {
  auto path = ConfigPath();
  if (!path) return Fail(Wrap("cannot determine config directory", path.error()));
  auto contents = ReadFileIfExists(*path);
  if (!contents) return Fail(Wrap("cannot read config file", contents.error()));
  if (!contents->has_value()) return Config{};

  auto config = DecodeConfig(**contents);
  if (!config) return Fail(Wrap("cannot parse config file", Wrap(*path, config.error())));
  NormalizeHosts(*config);
  if (!config->ActiveHost.empty()) config->ActiveHost = NormalizeHost(config->ActiveHost);
  return config;
}

Status Config::Save() const {
  auto dir = ConfigDir();
  if (!dir) return Fail(Wrap("cannot determine config directory", dir.error()));
  auto path = ConfigPath();
  if (!path) return Fail(Wrap("cannot determine config directory", path.error()));
  if (auto made = MakeDirs(*dir, 0700); !made) {
    return Fail(Wrap("cannot create config directory", made.error()));
  }
  auto text = EncodeConfig(*this);
  if (!text) return Fail(Wrap("cannot marshal config", text.error()));
  if (auto written = WriteFile(*path, *text); !written) {
    return Fail(Wrap("cannot write config file", written.error()));
  }
  return {};
}

}  // namespace vrn::config
