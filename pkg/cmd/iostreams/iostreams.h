#pragma once

// The terminal streams every command writes to, the two switches that turn
// prompts and colour off for the rest of the run, and the one that keeps
// colour on when standard output is no terminal.

#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>

namespace vrn::iostreams {

class IOStreams {
 public:
  // The process's standard input, output and error.
  static std::shared_ptr<IOStreams> System();
  // Streams on memory buffers, for tests: never interactive, never a terminal.
  static std::shared_ptr<IOStreams> Test(std::string input = {});

  IOStreams(std::istream& in, std::ostream& out, std::ostream& err, int in_fd, int out_fd, int err_fd = -1)
      : in_(&in), out_(&out), err_out_(&err), in_fd_(in_fd), out_fd_(out_fd), err_fd_(err_fd) {}

  std::istream& In() const { return *in_; }
  std::ostream& Out() const { return *out_; }
  std::ostream& ErrOut() const { return *err_out_; }
  // The operating-system handles behind In and Out, or -1 for memory buffers.
  int InFd() const { return in_fd_; }
  int OutFd() const { return out_fd_; }

  bool ForceNonInteractive = false;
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

  // With ForceNoColor set, switches styled output to plain text for the rest
  // of the process; else, with ForceColor set, to the colours the terminal
  // supports. It never switches colour back on after ForceNoColor.
  void ApplyColorProfile() const;

  // What tests read back from streams built by Test().
  std::string OutText() const;
  std::string ErrText() const;

 private:
  std::istream* in_;
  std::ostream* out_;
  std::ostream* err_out_;
  int in_fd_;
  int out_fd_;
  int err_fd_;
  // Owned buffers of streams built by Test().
  std::shared_ptr<std::stringstream> test_in_, test_out_, test_err_;
};

}  // namespace vrn::iostreams
