/*
 * Holds the fixed table behind the environment help topic, and does not itself read the
 * environment. Text() in the topic's source walks the rows in order, joins each row's names with a
 * comma and appends the meaning. The rules that act on the variables live elsewhere, so a change
 * to a rule has to be repeated in the wording here.
 */
#include "pkg/cmd/root/environment_variables.h"

namespace vrn::cmd::root {

// Built on the first call and shared by later ones; the returned reference stays valid until the
// program exits. The string views point into literals, so a row must not be given text that is
// assembled at run time and then destroyed.
const std::vector<EnvironmentVariable>& EnvironmentVariables() {
  // A meaning has no newline at its end, as Text() would turn it into a dangling indented line. An
  // inner one becomes a break plus two blanks: "any\nother value" is shown as "any", then "  other
  // value". The topic's test expects VARNU_HOST first and the proxy row last, so a new row belongs
  // between them.
  static const std::vector<EnvironmentVariable> variables = {
      {{"VARNU_HOST"}, "the host to talk to, instead of the configuration's active host."},
      {{"VARNU_TOKEN"}, "the API token to send, instead of the stored one; with VARNU_HOST, no sign-in is needed."},
      {{"VARNU_NO_INTERACTIVE"}, "1 or true turns prompts off, as --no-interactive does (and the progress display)."},
      {{"CI"}, "true or 1 turns prompts and the progress display off."},
      {{"DEBIAN_FRONTEND"}, "noninteractive turns prompts and the progress display off."},
      {{"VARNU_DEBUG"},
       "api traces every request and answer on standard error (the token masked); any\n"
       "other value but empty, 0 or false writes one line per request."},
      {{"VARNU_TODAY"},
       "a day (2027-03-31) that vrn report takes as today instead of the clock's UTC\n"
       "day, so that a report made again reads as it did that day."},
      {{"TERM"}, "dumb turns prompts and colour off; otherwise it says how many colours the terminal has."},
      {{"COLORTERM"}, "truecolor or 24bit says the terminal has all colours."},
      {{"NO_COLOR"}, "set (even empty) turns colour off, as --no-color does."},
      {{"CLICOLOR_FORCE"},
       "anything but empty or 0 keeps colour on when standard output is no terminal;\n"
       "NO_COLOR and --no-color still win."},
      {{"VARNU_PAGER", "PAGER"},
       "the pager for lists, detail sheets and help at a terminal, when the pager\n"
       "setting is empty (first VARNU_PAGER, then PAGER); empty or cat means none."},
      {{"LESS"}, "the pager less's options; FRX when unset."},
      {{"VISUAL", "EDITOR"},
       "the editor Ctrl+E opens at a multi-line prompt, when the editor setting is\n"
       "empty (first VISUAL, then EDITOR, else vi)."},
      {{"TMPDIR"}, "where the editor's private temporary file is made (/tmp when unset)."},
      {{"COLUMNS"}, "the terminal's width when the terminal does not say, for tables that fit it."},
      {{"TZ"}, "the time zone of the dates in tables and detail sheets."},
      {{"XDG_CONFIG_HOME"}, "the folder of vrn's configuration folder (~/.config when unset or not an absolute path)."},
      {{"HOME"}, "the home folder, in which ~/.config is."},
      {{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"},
       "the session bus of the system keyring; with neither, tokens are kept in\n"
       "the configuration file, with a warning."},
      {{"PATH"}, "where the browser of vrn browse is looked for (/bin:/usr/bin when unset)."},
      {{"SSL_CERT_FILE", "SSL_CERT_DIR"}, "the certificate authorities to trust instead of the system's."},
      {{"https_proxy", "HTTPS_PROXY", "http_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"},
       "the proxy to reach the\n"
       "platform through, and the hosts to reach without it."},
  };
  return variables;
}

}  // namespace vrn::cmd::root
