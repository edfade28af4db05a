#include "pkg/cli/prompt/session.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vrn::prompt {

const Theme& DefaultTheme() {
  static const Theme theme;
  return theme;
}

Result<Session> Session::Start(const Terminal& terminal) {
  auto raw_mode = RawMode::Enter(terminal.in_fd(), terminal.out_fd());
  if (!raw_mode) return Fail(raw_mode.error());
  return Session(terminal, std::move(*raw_mode));
}

void Session::Draw(const std::vector<std::string>& lines, size_t cursor_line, int cursor_column) {
  Write(frame_.Draw(lines, cursor_line, cursor_column, terminal_->Columns()));
}

Result<Key> Session::NextKey() {
  auto key = keys_.Next();
  if (key && key->type == KeyType::kCtrlZ) {
    // With signals off in raw mode, Ctrl+Z is a byte: stop as the terminal
    // would have stopped us. The handler puts the terminal back meanwhile.
    raise(SIGTSTP);
    key = Key{};
  }
  if (key && key->type == KeyType::kNone && RawMode::TakeResumed()) frame_.Forget();
  return key;
}

void Session::Finish(std::string_view title, std::string_view answer) {
  const Theme& theme = DefaultTheme();
  std::string line = theme.title.Render(title);
  if (!answer.empty()) {
    line += title.ends_with('?') || title.ends_with(':') ? " " : ": ";
    line += theme.accent.Render(answer);
  }
  Write(frame_.Clear() + line + "\r\n");
}

Status Session::Handover(const std::function<void()>& work) {
  Write(frame_.Clear());
  raw_mode_->Suspend();
  work();
  return raw_mode_->Resume();
}

void Session::Abandon() { Write(frame_.Clear()); }

void Session::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(terminal_->out_fd(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Drawing is best effort: a terminal that cannot be written to still
    // gives its keys, and the answer is what matters.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace vrn::prompt
