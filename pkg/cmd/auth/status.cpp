#include "pkg/cli/config/token.h"
#include "pkg/cli/style/style.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/auth/auth.h"

namespace vrn::cmd::auth {
namespace {

// Lists the hosts of the file, in byte order, each with whether it has a
// token in the file or the keyring; the environment's host and token play
// no part and no request is sent. A token is only ever reported as set or
// not.
Status ShowStatus(cmdutil::Factory& factory) {
  auto cfg = factory.Config();
  if (!cfg) return Fail(cfg.error());
  auto& out = factory.IOStreams->Out();
  if (cfg->Hosts.empty()) {
    out << "You are not logged in to any Varnu hosts.\n";
    return {};
  }
  const style::Style bold = style::Style().Bold();
  for (const auto& [name, host] : cfg->Hosts) {
    auto has_token = vrn::config::HasToken(name, host);
    if (!has_token) return Fail(has_token.error());
    const std::string shown = text::Visible(name);
    out << bold.Render(name == cfg->ActiveHost ? shown + " (active)" : shown) << "\n";
    out << "  Token: " << (*has_token ? "set" : "not set") << "\n";
    if (!host.Organization.empty()) out << "  Organization: " << text::Visible(host.Organization) << "\n";
  }
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdStatus(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "status";
  cmd->Short = "View authentication status";
  cmd->Example =
      "  # Show all configured hosts and their authentication status\n"
      "  vrn auth status";
  cmd->Run = [&factory](command::Command&, const command::Args&) -> Status {
    return ShowStatus(factory);
  };
  return cmd;
}

}  // namespace vrn::cmd::auth
