#include "pkg/cmd/root/environment_topic.h"

namespace vrn::cmd::root {

std::unique_ptr<command::Command> NewCmdEnvironment() {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "environment";
  cmd->Short = "Environment variables that can be used with vrn";
  cmd->Long =
      "VARNU_HOST: the host to talk to, instead of the configuration's active host.\n"
      "VARNU_TOKEN: the API token to send, instead of the stored one; with VARNU_HOST, no sign-in is needed.\n"
      "VARNU_NO_INTERACTIVE: 1 or true turns prompts off, as --no-interactive does (and the progress display).\n"
      "CI: true or 1 turns prompts and the progress display off.\n"
      "DEBIAN_FRONTEND: noninteractive turns prompts and the progress display off.\n"
      "VARNU_DEBUG: api traces every request and answer on standard error (the token masked); any\n"
      "  other value but empty, 0 or false writes one line per request.\n"
      "TERM: dumb turns prompts and colour off; otherwise it says how many colours the terminal has.\n"
      "COLORTERM: truecolor or 24bit says the terminal has all colours.\n"
      "NO_COLOR: set (even empty) turns colour off, as --no-color does.\n"
      "CLICOLOR_FORCE: anything but empty or 0 keeps colour on when standard output is no terminal;\n"
      "  NO_COLOR and --no-color still win.\n"
      "VARNU_PAGER, PAGER: the pager for lists, detail sheets and help at a terminal, when the pager\n"
      "  setting is empty (first VARNU_PAGER, then PAGER); empty or cat means none.\n"
      "LESS: the pager less's options; FRX when unset.\n"
      "VISUAL, EDITOR: the editor Ctrl+E opens at a multi-line prompt, when the editor setting is\n"
      "  empty (first VISUAL, then EDITOR, else vi).\n"
      "TMPDIR: where the editor's private temporary file is made (/tmp when unset).\n"
      "COLUMNS: the terminal's width when the terminal does not say, for tables that fit it.\n"
      "TZ: the time zone of the dates in tables and detail sheets.\n"
      "XDG_CONFIG_HOME: the folder of vrn's configuration folder (~/.config when unset).\n"
      "SSL_CERT_FILE, SSL_CERT_DIR: the certificate authorities to trust instead of the system's.\n"
      "https_proxy, HTTPS_PROXY, http_proxy, ALL_PROXY, no_proxy, NO_PROXY: the proxy to reach the\n"
      "  platform through, and the hosts to reach without it.";
  return cmd;
}

}  // namespace vrn::cmd::root
