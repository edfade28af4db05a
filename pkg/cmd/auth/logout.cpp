#include <fmt/format.h>

#include <string>
#include <vector>

#include "pkg/cli/config/lock.h"
#include "pkg/cli/config/token.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/auth/auth.h"
#include "pkg/cmd/auth/default_host.h"
#include "pkg/cmd/cmdutil/completion.h"

namespace vrn::cmd::auth {
namespace {

// The host to log out of when none was named: the one commands use, or,
// with several stored and a person at the terminal, the one they pick.
Result<std::string> ChooseHost(cmdutil::Factory& factory, const vrn::config::Config& cfg) {
  auto chosen = cfg.DefaultHost();
  if (!chosen) return Fail(chosen.error());
  if (cfg.Hosts.size() <= 1 || !factory.IOStreams->IsInteractive()) return chosen->name;

  // Hosts is ordered by byte value, which is the order offered.
  std::vector<prompt::Option> options;
  for (const auto& [name, host] : cfg.Hosts) options.push_back({name, name});
  return factory.Prompter->Select("Select a host to log out of", options);
}

Status Logout(cmdutil::Factory& factory, std::string host) {
  // Held from the load to the save, so that concurrent runs lose nothing.
  auto lock = vrn::config::Lock::Acquire();
  if (!lock) return Fail(lock.error());
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());

  if (host.empty()) {
    auto chosen = ChooseHost(factory, *cfg);
    if (!chosen) return Fail(chosen.error());
    host = std::move(*chosen);
  }
  // Looked up as written: stored names are normalised, a typed one is not.
  auto entry = cfg->Hosts.find(host);
  if (entry == cfg->Hosts.end()) return Fail("not logged in to {}", host);

  // The keyring item goes first: should that fail, the entry and the file
  // stay as they were and the token can still be found.
  if (auto forgotten = vrn::config::ForgetToken(host); !forgotten) return forgotten;
  cfg->Hosts.erase(entry);
  if (cfg->ActiveHost == host) cfg->ActiveHost.clear();
  if (auto saved = cfg->Save(); !saved) return saved;
  factory.IOStreams->ErrOut() << "Logged out of " << text::Visible(host) << "\n";
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdLogout(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "logout";
  cmd->Short = "Log out of a Varnu host";
  cmd->Example = fmt::format(
      "  # Log out of the active host\n"
      "  vrn auth logout\n"
      "\n"
      "  # Log out of a specific host\n"
      "  vrn auth logout --hostname {}",
      kDefaultHost);

  auto hostname = std::make_shared<std::string>();
  cmd->Flags().String(hostname.get(), "hostname", 0, "", "Varnu hostname to log out of").complete =
      cmdutil::StoredHosts(factory);
  cmd->Run = [&factory, hostname](command::Command&, const command::Args&) -> Status {
    return Logout(factory, *hostname);
  };
  return cmd;
}

}  // namespace vrn::cmd::auth
