#pragma once

// The terminal streams every command writes to, the two switches that turn
// prompts and colour off for the rest of the run, and the one that keeps
// colour on when standard output is no terminal. At a terminal, output may
// go through a pager, and standard error shows progress while vrn waits.

#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/iostreams/progress.h"

namespace vrn::iostreams {

// The kind of an error for a value vrn would have asked for had prompts been
// on; the entry then writes PromptsOffNote below the error's message.
inline constexpr std::string_view kUnaskedKind = "unasked";

// The pager command line to run: the setting when not empty, else
// VARNU_PAGER when set, else PAGER; empty (none) for blank text or "cat".
std::string PagerCommand(const std::string& setting);

// The pager command split at blanks when it is only a program and its
// arguments; empty when it holds anything a shell would read otherwise
// (quotes, variables, pipes, globs), and is then shell text.
std::vector<std::string> PagerWords(std::string_view command);

class IOStreams {
 public:
  // The process's standard input, output and error.
  static std::shared_ptr<IOStreams> System();
  // Streams on memory buffers, for tests: never interactive, never a terminal.
  static std::shared_ptr<IOStreams> Test(std::string input = {});

  IOStreams(std::istream& in, std::ostream& out, std::ostream& err, int in_fd, int out_fd, int err_fd = -1);
  ~IOStreams();

  std::istream& In() const { return *in_; }
  std::ostream& Out() const { return *out_; }
  std::ostream& ErrOut() const { return *err_out_; }
  // The operating-system handles behind In and Out, or -1 for memory buffers.
  int InFd() const { return in_fd_; }
  int OutFd() const { return out_fd_; }

  bool ForceNonInteractive = false;
  // Sets ForceNonInteractive and remembers the cause as a person would write
  // it ("CI=true", "--no-interactive"), for PromptsOffNote.
  void ForceNonInteractiveBy(std::string cause);
  // Whether the user's settings turn prompts off ("prompt: disabled"), asked
  // only when a command could prompt, so that others never read the
  // settings for it. Null: no such setting.
  std::function<bool()> PromptsDisabled;
  bool ForceNoColor = false;
  // Colour as the terminal's TERM and COLORTERM allow, also into a pipe.
  // ForceNoColor wins over it.
  bool ForceColor = false;

  // Whether a command may prompt; asked afresh on every call.
  bool IsInteractive() const;
  bool IsStdinTTY() const;
  bool IsStdoutTTY() const;
  bool IsStderrTTY() const;
  // Why prompts are off although a person is at the terminal (standard
  // input, output and error all terminals): "Prompts are off because of
  // CI=true and --no-interactive", every cause in the order it was met and
  // the prompt setting last. Empty without a terminal, or when nothing named
  // turned them off.
  std::string PromptsOffNote() const;

  // With ForceNoColor set, switches styled output to plain text for the rest
  // of the process; else, with ForceColor set, to the colours the terminal
  // supports. It never switches colour back on after ForceNoColor.
  void ApplyColorProfile() const;

  // The user's "pager" setting, asked only when output is about to be
  // paged. Null or empty: VARNU_PAGER, else PAGER.
  std::function<std::string()> PagerSetting;
  // From here on, when standard output is a terminal and a pager is set
  // (not empty, not "cat"), sends Out through it (PagerWords, else `/bin/sh -c <pager>`), with
  // LESS=FRX when LESS is unset. Colour stays as the terminal allows, and
  // IsStdoutTTY and OutFd still tell of the terminal. Call right before
  // writing a list, a sheet or help, never before a prompt. A pager that
  // cannot be started is warned of once on ErrOut, and output goes on
  // without it.
  void StartPager();
  bool PagerRunning() const { return pager_pid_ > 0; }
  // Whether the pager has quit while Out still writes to it: a failed write
  // is then the end of the output, not an error.
  bool PagerQuit() const;
  // Closes the pager's input and waits for it to exit.
  void StopPager();
  // Where help goes: Out, through the pager once help is written.
  std::ostream& HelpOut();

  // The spinner and list progress on standard error, drawn only when it is
  // a terminal.
  iostreams::Progress& Progress() { return progress_; }


 private:
  std::istream* in_;
  std::ostream* out_;
  std::ostream* err_out_;
  int in_fd_;
  int out_fd_;
  int err_fd_;
  std::vector<std::string> non_interactive_causes_;
  iostreams::Progress progress_;
  pid_t pager_pid_ = -1;
  bool pager_failed_ = false;
  // While the pager runs, Out's own descriptor, which is then the pager's
  // pipe; out_fd_ is then a copy of the terminal.
  int pipe_fd_ = -1;
  std::unique_ptr<std::streambuf> help_buf_;
  std::unique_ptr<std::ostream> help_out_;
  // Owned buffers of streams built by Test().
  std::shared_ptr<std::stringstream> test_in_, test_out_, test_err_;
};

}  // namespace vrn::iostreams
