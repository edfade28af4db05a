#pragma once

// What every prompt does around its own keys: raw mode on the terminal,
// reading keys, drawing its block in place, and ending with a summary line.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cli/prompt/frame.h"
#include "pkg/cli/prompt/keys.h"
#include "pkg/cli/prompt/raw_mode.h"
#include "pkg/cli/prompt/terminal.h"
#include "pkg/cli/style/style.h"

namespace vrn::prompt {

// The prompts' look; with colour off (the plain profile) these write no
// escape sequence at all.
struct Theme {
  style::Style title = style::Style().Bold();
  style::Style accent = style::Style().Foreground(39);
  style::Style muted = style::Style().Foreground(244);
};
const Theme& DefaultTheme();

class Session {
 public:
  static Result<Session> Start(const Terminal& terminal);

  void Draw(const std::vector<std::string>& lines, size_t cursor_line, int cursor_column);
  // The next key; kNone when nothing was typed (the caller just redraws).
  // Ctrl+Z stops the process here, with the terminal restored until it
  // continues.
  Result<Key> NextKey();
  // Replaces the block with "title: answer" (a title ending in "?" or ":"
  // is followed by a blank only).
  void Finish(std::string_view title, std::string_view answer);
  // Removes the block: the prompt was cancelled or failed.
  void Abandon();

  // Runs work with the terminal given back as it was before the prompt (an
  // editor runs there): the block removed and raw mode off meanwhile. The
  // next Draw starts a fresh block. Fails when raw mode cannot come back.
  Status Handover(const std::function<void()>& work);

  int Rows() const { return terminal_->Rows(); }

 private:
  Session(const Terminal& terminal, std::unique_ptr<RawMode> raw_mode)
      : terminal_(&terminal), raw_mode_(std::move(raw_mode)), keys_(terminal.in_fd()) {}
  void Write(std::string_view bytes) const;

  const Terminal* terminal_;
  std::unique_ptr<RawMode> raw_mode_;
  KeyReader keys_;
  Frame frame_;
};

}  // namespace vrn::prompt
