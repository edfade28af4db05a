#pragma once

// Key-at-a-time input without echo, for as long as a prompt runs. The
// terminal's own settings come back on every way out: when the RawMode ends,
// and when a signal ends or stops the process while it is alive.

#include <memory>

#include "pkg/cli/error/error.h"

namespace vrn::prompt {

class RawMode {
 public:
  // Fails when in_fd is not a terminal. One RawMode is alive at a time.
  // out_fd is where a fresh line is written before the process dies of a
  // signal, so that the shell's prompt does not land inside a prompt.
  static Result<std::unique_ptr<RawMode>> Enter(int in_fd, int out_fd);
  ~RawMode();

  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Hands the terminal to another program (an editor) until Resume: the
  // terminal's own settings come back and the signal handlers step aside, so
  // that the program's job control and Ctrl+C work as they would in a shell.
  void Suspend();
  // Raw mode and the handlers again; fails when the terminal refuses.
  Status Resume();

  // True once after the process was stopped and continued: the screen was
  // the shell's meanwhile, so the prompt must be drawn afresh.
  static bool TakeResumed();

 private:
  RawMode() = default;
};

}  // namespace vrn::prompt
