#include <fmt/format.h>

#include <istream>
#include <string>
#include <string_view>

#include "pkg/cli/config/host.h"
#include "pkg/cli/config/lock.h"
#include "pkg/cli/config/token.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/auth/auth.h"
#include "pkg/cmd/auth/default_host.h"
#include "pkg/cmd/cmdutil/prompts.h"

namespace vrn::cmd::auth {
namespace {

struct LoginOptions {
  std::string hostname;
  std::string token;
  std::string org;
  bool insecure_storage = false;
  bool with_token = false;
};

// Asks only while the value is still empty, and writes the answer into it.
Status Ask(cmdutil::Factory& factory, const prompt::InputOptions& options, std::string& value) {
  if (!value.empty()) return {};
  auto answer = factory.Prompter->Input(options);
  if (!answer) return Fail(answer.error());
  value = std::move(*answer);
  return {};
}

// The first line of standard input without surrounding blanks, so that a
// token piped from a file or a password manager never shows in the process
// list or the shell history.
Result<std::string> ReadTokenLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  if (in.bad()) return Fail("cannot read the token from standard input");
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = line.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// The prompts, one after the other, for what the flags left out.
Status AskMissing(cmdutil::Factory& factory, LoginOptions& opts) {
  const prompt::InputOptions host = {.title = "Varnu hostname",
                                     .placeholder = std::string(kDefaultHost)};
  const prompt::InputOptions token = {.title = "API token", .masked = true};
  const prompt::InputOptions org = {.title = "Default organization ID", .placeholder = "optional"};
  if (auto asked = Ask(factory, host, opts.hostname); !asked) return asked;
  // A host that is none is refused before the token is asked for.
  if (!opts.hostname.empty()) {
    if (auto valid = vrn::config::CheckHostName(opts.hostname); !valid) return valid;
  }
  if (auto asked = Ask(factory, token, opts.token); !asked) return asked;
  return Ask(factory, org, opts.org);
}

// Entries under other spellings of the same host (a scheme or trailing
// slashes as typed at an earlier sign-in) would lose to the new entry at the
// next load anyway; dropping them now keeps an old token out of the file.
void DropOtherSpellings(vrn::config::Config& cfg, const std::string& host) {
  const std::string normal = vrn::config::NormalizeHost(host);
  std::erase_if(cfg.Hosts, [&](const auto& entry) {
    return entry.first != host && vrn::config::NormalizeHost(entry.first) == normal;
  });
}

Status Login(cmdutil::Factory& factory, LoginOptions& opts) {
  auto& streams = *factory.IOStreams;
  if (opts.with_token) {
    auto token = ReadTokenLine(streams.In());
    if (!token) return Fail(token.error());
    opts.token = std::move(*token);
  } else if (streams.IsInteractive()) {
    if (auto asked = AskMissing(factory, opts); !asked) return asked;
  }
  // An empty host answer, or no --hostname in a script, means the default.
  if (opts.hostname.empty()) opts.hostname = kDefaultHost;
  if (auto valid = vrn::config::CheckHostName(opts.hostname); !valid) return valid;
  if (auto given = cmdutil::RequireValue("token", opts.token); !given) return given;
  // A control character cannot belong to a token, and would end up inside
  // the Authorization header of every request (a line break splits it).
  if (text::HasControls(opts.token) || opts.token.find_first_of("\t\n") != std::string::npos) {
    return Fail("token contains control characters");
  }

  // Held from the load to the save (not during the prompts), so that
  // concurrent runs lose nothing.
  auto lock = vrn::config::Lock::Acquire();
  if (!lock) return Fail(lock.error());
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());

  // The host is kept as typed; the next load normalises it.
  const std::string& host = opts.hostname;
  DropOtherSpellings(*cfg, host);
  cfg->Hosts[host] = vrn::config::HostConfig{.Token = "", .Organization = opts.org};
  if (auto stored = vrn::config::StoreToken(*cfg, host, opts.token, opts.insecure_storage,
                                       streams.ErrOut());
      !stored) {
    return stored;
  }
  cfg->ActiveHost = host;
  if (auto saved = cfg->Save(); !saved) return saved;
  streams.ErrOut() << "Logged in to " << text::Visible(host) << "\n";
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdLogin(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "login";
  cmd->Short = "Authenticate with a Varnu host";
  cmd->Example = fmt::format(
      "  # Interactive login (prompts for hostname, token, and org)\n"
      "  vrn auth login\n"
      "\n"
      "  # Non-interactive login\n"
      "  vrn auth login --hostname {} --token <token> --org <org-id>",
      kDefaultHost);

  auto opts = std::make_shared<LoginOptions>();
  auto& flags = cmd->Flags();
  flags.String(&opts->hostname, "hostname", 0, "",
               fmt::format("Varnu hostname (default: {})", kDefaultHost));
  flags.String(&opts->token, "token", 0, "", "API token");
  flags.String(&opts->org, "org", 0, "", "Default organization ID");
  flags.Bool(&opts->with_token, "with-token", 0, false, "Read the API token from standard input");
  flags.Bool(&opts->insecure_storage, "insecure-storage", 0, false,
             "Store the API token in the configuration file instead of the system keyring");

  cmd->Run = [&factory, opts](command::Command& self, const command::Args&) -> Status {
    if (opts->with_token && self.Changed("token")) {
      return Fail("specify only one of --token or --with-token");
    }
    return Login(factory, *opts);
  };
  return cmd;
}

}  // namespace vrn::cmd::auth
