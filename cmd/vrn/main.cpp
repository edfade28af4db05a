// Entry of vrn: streams, environment switches, the factory and the command
// tree, run by the entry shared with varnuctl.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pkg/cli/api/http_client.h"
#include "pkg/cli/config/config.h"
#include "pkg/cmd/entry/entry.h"
#include "pkg/cli/prompt/prompter.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/root/environment.h"
#include "pkg/cmd/root/root.h"

#ifndef VRN_VERSION
#define VRN_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  using namespace vrn;
  entry::OpenClosedStandardDescriptors();
  auto streams = iostreams::IOStreams::System();
  if (auto causes = cmd::root::NonInteractiveEnvCauses(); !causes.empty()) {
    for (std::string& cause : causes) streams->ForceNonInteractiveBy(std::move(cause));
    // No spinner where nobody watches: CI and the like.
    streams->Progress().Disable();
  }
  if (cmd::root::IsNoColorEnv()) streams->ForceNoColor = true;
  if (cmd::root::IsColorForcedEnv()) streams->ForceColor = true;
  streams->ApplyColorProfile();
  // The prompt and pager settings, read once, and only by a command about to
  // prompt or page: others never read the file for them. A file that cannot
  // be read changes nothing here; the command reports it.
  auto settings = std::make_shared<std::optional<Result<config::Config>>>();
  auto setting = [settings](std::string config::Config::*field) {
    if (!settings->has_value()) *settings = config::Load();
    const Result<config::Config>& loaded = **settings;
    return loaded ? (*loaded).*field : std::string();
  };
  // "vrn config set prompt disabled" works as --no-interactive does.
  streams->PromptsDisabled = [setting] { return setting(&config::Config::Prompt) == "disabled"; };
  streams->PagerSetting = [setting] { return setting(&config::Config::Pager); };
  api::SetRequestObserver([progress = &streams->Progress()](bool in_flight) { progress->Waiting(in_flight); });

  cmdutil::Factory factory{.IOStreams = streams,
                           .Version = VRN_VERSION,
                           .Config = [] { return config::Load(); },
                           .NewClient = cmdutil::NewAPIClient,
                           .Prompter = std::make_shared<prompt::TerminalPrompter>(streams->InFd())};
  auto root = cmd::root::NewCmdRoot(factory);
  return entry::Run(*root, *streams, std::vector<std::string>(argv + 1, argv + argc));
}
