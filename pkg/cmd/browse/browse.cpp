#include "pkg/cmd/browse/browse.h"

#include <cctype>
#include <string_view>

#include "pkg/cli/text/visible.h"
#include "pkg/cmd/browse/open_browser.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/org/org.h"

namespace vrn::cmd::browse {
namespace {

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

struct BrowseOptions {
  bool no_browser = false;
  std::string org;
};

Status Browse(cmdutil::Factory& factory, const BrowseOptions& opts) {
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());
  auto chosen = cfg->DefaultHost();
  if (!chosen) return Fail(chosen.error());
  const std::string& org = opts.org.empty() ? chosen->config.Organization : opts.org;
  const std::string address = ConsoleAddress(chosen->name, org);

  auto& streams = *factory.IOStreams;
  // Exact for a script to open; at a terminal, what the file or the flag
  // holds cannot drive it.
  auto print = [&] { streams.Out() << (streams.IsStdoutTTY() ? text::Visible(address) : address) << "\n"; };
  // Only a forced non-interactive mode counts: with standard output merely
  // redirected the browser still opens.
  if (opts.no_browser || streams.ForceNonInteractive) {
    print();
    return {};
  }
  // A browser that cannot be started is no failure: the address is shown
  // for the user to open.
  if (!OpenBrowser(address, cfg->Browser)) print();
  return {};
}

}  // namespace

std::string ConsoleAddress(const std::string& host, const std::string& org) {
  std::string address = host;
  if (!HasPrefixIgnoringCase(host, "http://") && !HasPrefixIgnoringCase(host, "https://")) {
    address = "https://" + host;
  }
  if (!org.empty()) address += "/organizations/" + org;
  return address;
}

std::unique_ptr<command::Command> NewCmdBrowse(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "browse";
  cmd->Aliases = {"open"};
  cmd->Short = "Open Varnu in the browser";
  cmd->Long = "Open the Varnu console in the default web browser.";
  cmd->Example =
      "  # Open the Varnu console in the browser\n"
      "  vrn browse\n"
      "\n"
      "  # Print the URL without opening the browser\n"
      "  vrn browse --no-browser\n"
      "\n"
      "  # Open a specific organization\n"
      "  vrn browse --org <org-id>";

  auto opts = std::make_shared<BrowseOptions>();
  cmd->Flags().Bool(&opts->no_browser, "no-browser", 'n', false,
                    "Print the URL instead of opening it");
  cmd->Flags().String(&opts->org, "org", 0, "",
                      "Organization ID (defaults to the current organization)");
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status {
    return Browse(factory, *opts);
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::browse
