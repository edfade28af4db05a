// Entry of vrn: streams, environment switches, the factory and the command
// tree, run by the entry shared with varnuctl.

#include <optional>
#include <string>
#include <vector>

#include "pkg/cli/api/http_client.h"
#include "pkg/cli/config/config.h"
#include "pkg/cli/entry/entry.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/root/environment.h"
#include "pkg/cmd/root/root.h"

#ifndef VRN_VERSION
#define VRN_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  using namespace vrn;
  entry::OpenClosedStandardDescriptors();
  auto streams = iostreams::IOStreams::System();
  if (cmd::root::IsNonInteractiveEnv()) streams->ForceNonInteractive = true;
  if (cmd::root::IsNoColorEnv()) streams->ForceNoColor = true;
  if (cmd::root::IsColorForcedEnv()) streams->ForceColor = true;
  streams->ApplyColorProfile();
  // "vrn config set prompt disabled" works as --no-interactive does. A file
  // that cannot be read changes nothing here; the command reports it.
  streams->PromptsDisabled = [disabled = std::optional<bool>()]() mutable {
    if (!disabled) {
      auto config = config::Load();
      disabled = config && config->Prompt == "disabled";
    }
    return *disabled;
  };

  streams->PagerSetting = [] {
    auto config = config::Load();
    return config ? config->Pager : std::string();
  };
  // No spinner where nobody watches: CI and the like.
  if (cmd::root::IsNonInteractiveEnv()) streams->Progress().Disable();
  api::SetRequestObserver([progress = &streams->Progress()](bool in_flight) { progress->Waiting(in_flight); });

  cmdutil::Factory factory{streams, VRN_VERSION, [] { return config::Load(); }};
  auto root = cmd::root::NewCmdRoot(factory);
  return entry::Run(*root, *streams, std::vector<std::string>(argv + 1, argv + argc));
}
