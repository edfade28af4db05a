#include <fmt/format.h>

#include <string>
#include <vector>

#include "pkg/cli/command/args.h"
#include "pkg/cli/config/host.h"
#include "pkg/cli/config/lock.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/auth/auth.h"
#include "pkg/cmd/auth/default_host.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/prompts.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::auth {
namespace {

struct SwitchOptions {
  std::string hostname;
  std::string org;
  bool org_given = false;
};

// The stored hosts in byte order, the active one marked as status marks it.
// Asked before the lock is taken: nobody else's sign-in waits on a person.
Result<std::string> PickHost(cmdutil::Factory& factory) {
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());
  if (cfg->Hosts.empty()) return Fail("not logged in; run 'vrn auth login' first");
  std::vector<prompt::Option> options;
  for (const auto& [name, host] : cfg->Hosts) {
    options.push_back({name == cfg->ActiveHost ? name + " (active)" : name, name});
  }
  return factory.Prompter->Select("Select a host to switch to", options);
}

// Only what is stored changes: no token is read and nothing is sent, so a
// host can be chosen while it is unreachable or its token has expired.
Status Switch(cmdutil::Factory& factory, SwitchOptions opts) {
  if (opts.org_given && opts.org.empty()) return Fail("organization ID must not be empty");
  if (opts.hostname.empty() && !opts.org_given) {
    if (!factory.IOStreams->IsInteractive()) {
      return cmdutil::FailUnasked("at least one of --hostname or --org is required when not running interactively");
    }
    auto picked = PickHost(factory);
    if (!picked) return Fail(picked.error());
    opts.hostname = std::move(*picked);
  }
  if (!opts.hostname.empty()) {
    if (auto valid = vrn::config::CheckHostName(opts.hostname); !valid) return valid;
  }

  // Held from the load to the save, so that concurrent runs lose nothing.
  auto lock = vrn::config::Lock::Acquire();
  if (!lock) return Fail(lock.error());
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());

  // A typed host is found under its stored, normalised name, as commands
  // find it; without one the organization is the host's that commands use.
  std::string host;
  if (!opts.hostname.empty()) {
    host = vrn::config::NormalizeHost(opts.hostname);
  } else {
    auto used = cfg->DefaultHostName();
    if (!used) return Fail(used.error());
    host = std::move(*used);
  }
  auto entry = cfg->Hosts.find(host);
  if (entry == cfg->Hosts.end()) {
    return Fail("not logged in to {}", opts.hostname.empty() ? host : opts.hostname);
  }

  if (!opts.hostname.empty()) cfg->ActiveHost = host;
  if (opts.org_given) entry->second.Organization = opts.org;
  if (auto saved = cfg->Save(); !saved) return saved;

  auto& err = factory.IOStreams->ErrOut();
  if (!opts.hostname.empty()) err << "Switched to " << text::Visible(host) << "\n";
  if (opts.org_given) {
    err << "Default organization of " << text::Visible(host) << " set to " << text::Visible(opts.org) << "\n";
  }
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdSwitch(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "switch";
  cmd->Short = "Switch the active host or its default organization";
  cmd->Long =
      "Make another stored host the active one, change a stored host's default\n"
      "organization, or both. Nothing is sent to the host and no token is needed.\n"
      "Without flags, choose the host from the stored ones.";
  cmd->Example = fmt::format(
      "  # Choose the active host from the stored ones\n"
      "  vrn auth switch\n"
      "\n"
      "  # Make another stored host the active one\n"
      "  vrn auth switch --hostname {}\n"
      "\n"
      "  # Change the default organization of the active host\n"
      "  vrn auth switch --org <org-id>",
      kDefaultHost);
  cmd->ArgsRule = command::args::None();

  auto opts = std::make_shared<SwitchOptions>();
  auto& flags = cmd->Flags();
  flags.String(&opts->hostname, "hostname", 0, "", "Stored Varnu hostname to switch to").complete =
      cmdutil::StoredHosts(factory);
  flags.String(&opts->org, "org", 0, "", "Default organization ID for the host");

  // The organizations are listed by the host commands use; for another
  // host, with a token of its own, there is nothing to offer.
  auto organizations = cmdutil::ListedIDs(factory, org::OrganizationIDs());
  cmd->FindFlag("org")->complete = [&factory, opts, organizations]() -> std::vector<std::string> {
    if (!opts->hostname.empty()) {
      auto cfg = factory.Config();
      if (!cfg) return {};
      auto used = cfg->DefaultHostName();
      if (!used || *used != vrn::config::NormalizeHost(opts->hostname)) return {};
    }
    return organizations();
  };

  cmd->Run = [&factory, opts](command::Command& self, const command::Args&) -> Status {
    opts->org_given = self.Changed("org");
    return Switch(factory, *opts);
  };
  return cmd;
}

}  // namespace vrn::cmd::auth
