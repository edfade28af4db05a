/*
 * Builds, as plain data, the hand-written sections that the manual pages of two programs add to
 * what their commands say. A section is a title with optional text and rows of label and
 * description, in the order they are to appear. Both programs get their exit statuses from one
 * helper, which holds the shared wording and takes the parts that differ. The environment rows of
 * vrn come from the table in the root command's code, while those of varnuctl are written out
 * here. No roff belongs in these strings, because escaping happens when a page is rendered.
 */
#include "tools/program_sections.h"

#include <string>

#include <fmt/format.h>

#include "pkg/cmd/root/environment_variables.h"

namespace vrn::genman {
namespace {

using manpage::Section;

// Both programs end through the same entry (pkg/cmd/entry): 0, or 1 after
// the error's message; only a signal ends them otherwise, and vrn also a jq
// filter's halt.
Section ExitStatus(const std::string& failures, const std::string& signals) {
  Section section{.title = "EXIT STATUS"};
  // The order of the rows matters: VrnSections inserts its own row at index 2, counting on 0 and 1
  // coming first. The page of vrn then reads 0, 1, N, 128 + N.
  section.items.push_back({"0",
                           "The command succeeded, or help was shown (-h, --help, the help command, a command group "
                           "given no command). A pager that is quit before the end of the output is no failure."});
  // The failures land between a colon and ", or output that could not be written.", so they have
  // to be a comma-separated list without a capital or a final period.
  section.items.push_back({"1", fmt::format("The command failed, and standard error says why in a line that "
                                            "starts with \"Error: \": {}, or output that could not be written.",
                                            failures)});
  // Here the argument opens the description and another sentence follows it, so it has to be a
  // full sentence with its period. The examples are sums: SIGINT is 2, giving 130, SIGPIPE is 13,
  // giving 141, and SIGTERM is 15, giving 143.
  section.items.push_back({"128 + N", fmt::format("{} A shell shows the status of a program that a signal ended "
                                                  "as 128 plus the signal's number: 130 for SIGINT, 141 for "
                                                  "SIGPIPE, 143 for SIGTERM.",
                                                  signals)});
  return section;
}

// The separator goes before every name but the first, told by the text still being empty:
// VARNU_PAGER and PAGER give "VARNU_PAGER, PAGER". No names give an empty string.
std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

}  // namespace

std::vector<Section> VrnSections() {
  Section environment{.title = "ENVIRONMENT", .text = "vrn help environment shows the same list."};
  // Reading the table keeps the page in step with it: a variable added there gets its row here
  // without a change to this function. Names that share one meaning share one row.
  for (const auto& variable : cmd::root::EnvironmentVariables()) {
    environment.items.push_back({Joined(variable.names), std::string(variable.meaning)});
  }
  // Left non-const because the row for a jq filter's own status is inserted below, before the
  // section is copied into the result.
  Section exit_status = ExitStatus(
      "a command line vrn does not take (an unknown command or flag, a wrong number of arguments, "
      "a required flag missing), a value that is missing while prompts are off, a prompt cancelled "
      "with Ctrl+C or Ctrl+D, an error from the platform or on the way to it (vrn api writes the "
      "platform's answer first), a --jq filter that fails",
      "vrn ends by the signal's own action on SIGINT (Ctrl+C where no prompt shows), SIGTERM, SIGHUP "
      "and SIGQUIT, once the progress line is erased, the terminal restored and an editor's draft "
      "removed, and on SIGPIPE when the reader of its output goes away (vrn risk list | head -n 1) "
      "before all of it was written.");
  // A jq filter may end the program with a status of its own, as under jq.
  exit_status.items.insert(exit_status.items.begin() + 2,
                           {"N",
                            "A --jq filter that ends with halt_error gives its status (5 unless it names one), "
                            "after its message on standard error; halt gives 0."});
  // The FILES rows are prose about how the configuration, its lock and the tokens are kept, so a
  // change to any of these needs a change here as well. A label need not be a path, as the
  // keyring's row shows.
  return {
      exit_status,
      environment,
      {.title = "FILES",
       .items =
           {
               {"~/.config/vrn/config.yaml",
                "The configuration: the settings, the hosts with their default organizations, and the API token of "
                "a host whose token is not in the system keyring. The folder is $XDG_CONFIG_HOME/vrn when "
                "XDG_CONFIG_HOME is an absolute path, and ~/Library/Application Support/vrn on macOS. The file is "
                "readable by its owner only and is replaced whole by every save; when it is a symbolic link, the "
                "link's target is."},
               {"~/.config/vrn/config.yaml.lock",
                "Held by the commands that change the configuration (vrn auth login, vrn auth logout, vrn config "
                "set) from reading it to saving it, so that runs at the same time lose nothing. When config.yaml "
                "is a symbolic link, the lock is beside the link's target. It is never removed."},
               {"The system keyring",
                "Where vrn auth login keeps API tokens, one item per host under the service name vrn: the Secret "
                "Service of the desktop session (GNOME Keyring, KWallet) on Linux, the login Keychain on macOS. "
                "Without a keyring, or with --insecure-storage, the token is kept in config.yaml instead. "
                "VARNU_TOKEN overrides both."},
           }},
  };
}

// Uses the three shared exit rows as they are, with no row for a filter's status. The variables
// are typed out with their names already joined, in the form Joined gives for vrn, so a change to
// the pager's rules has to be made here by hand.
std::vector<Section> VarnuctlSections() {
  return {
      ExitStatus("a command line varnuctl does not take (an unknown command or flag, more than one file), a "
                 "file or standard input that cannot be read, Markdown the document cannot hold with --strict",
                 "varnuctl ends by the signal's own action on every signal that ends a program, SIGPIPE "
                 "included when the reader of its output goes away before all of it was written."),
      {.title = "ENVIRONMENT",
       .items =
           {
               {"VARNU_PAGER, PAGER",
                "the pager for help at a terminal (first VARNU_PAGER, then PAGER); empty or cat means none."},
               {"LESS", "the pager less's options; FRX when unset."},
           }},
  };
}

}  // namespace vrn::genman
