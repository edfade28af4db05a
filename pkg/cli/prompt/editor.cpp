#include "pkg/cli/prompt/editor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vrn::prompt {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The signal that is to end the process once the draft is gone; 0 for none.
volatile sig_atomic_t g_ending_signal = 0;

void RememberEndingSignal(int signal_number) { g_ending_signal = signal_number; }

// While it lives, the signals that would end the process are only noted,
// so that the draft can be removed first; when it ends (after the draft's
// RemoveOnExit) the handlers before it come back and a noted signal is
// delivered to them, ending the process as the signal would have. Without
// SA_RESTART, a wait for the editor is interrupted, so that the signal can
// be handed on to the editor.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    g_ending_signal = 0;
    struct sigaction note{};
    note.sa_handler = RememberEndingSignal;
    sigemptyset(&note.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      installed_[i] = sigaction(kSignals[i], nullptr, &previous_[i]) == 0 &&
                      previous_[i].sa_handler != SIG_IGN &&  // ignored stays ignored
                      sigaction(kSignals[i], &note, nullptr) == 0;
    }
  }
  ~EndingSignalsHeld() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    if (g_ending_signal != 0) raise(g_ending_signal);
  }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction previous_[std::size(kSignals)];
  bool installed_[std::size(kSignals)];
};

// Removes the private directory with whatever the editor left beside the
// file (backups, swap files); it was ours alone, so nothing else is in it.
struct RemoveOnExit {
  std::string path;
  ~RemoveOnExit() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

Status WriteNew(const std::string& path, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Fail("cannot create a temporary file: {}", std::strerror(errno));
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int error = errno;
      close(fd);
      return Fail("cannot write a temporary file: {}", std::strerror(error));
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  if (close(fd) != 0) return Fail("cannot write a temporary file: {}", std::strerror(errno));
  return {};
}

// As git and other tools run an editor: the shell splits the command line,
// and the file's name is an argument, never part of the shell's text.
Status Run(const Terminal& terminal, std::string_view editor, const std::string& path) {
  const std::string command(editor);
  const std::string script = command + " \"$@\"";
  const pid_t pid = fork();
  if (pid < 0) return Fail("cannot start the editor: {}", std::strerror(errno));
  if (pid == 0) {
    // Standard input and output may be redirected; the editor needs the
    // terminal the prompt is on.
    if (terminal.in_fd() != STDIN_FILENO) dup2(terminal.in_fd(), STDIN_FILENO);
    if (terminal.out_fd() != STDOUT_FILENO) dup2(terminal.out_fd(), STDOUT_FILENO);
    execl("/bin/sh", "sh", "-c", script.c_str(), command.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Ctrl+C and Ctrl+\ in the editor are the editor's: they must not end the
  // prompt (whose text would be lost) behind its back.
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction saved_int{};
  struct sigaction saved_quit{};
  sigaction(SIGINT, &ignore, &saved_int);
  sigaction(SIGQUIT, &ignore, &saved_quit);
  int status = 0;
  pid_t waited;
  bool handed_on = false;
  for (;;) {
    // A signal that is to end vrn ends the editor too, rather than leave it
    // on a terminal that the shell takes back.
    if (g_ending_signal != 0 && !handed_on) {
      kill(pid, g_ending_signal);
      handed_on = true;
    }
    waited = waitpid(pid, &status, 0);
    if (waited >= 0 || errno != EINTR) break;
  }
  const int wait_error = errno;
  sigaction(SIGINT, &saved_int, nullptr);
  sigaction(SIGQUIT, &saved_quit, nullptr);
  if (waited < 0) return Fail("cannot wait for the editor: {}", std::strerror(wait_error));
  if (WIFSIGNALED(status)) return Fail("the editor was ended by signal {}", WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) {
    return Fail("the editor exited with status {}", WEXITSTATUS(status));
  }
  return {};
}

}  // namespace

std::string EditorCommand(std::string_view setting) {
  if (!setting.empty()) return std::string(setting);
  for (const char* name : {"VISUAL", "EDITOR"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "vi";
}

Result<std::string> EditInEditor(const Terminal& terminal, std::string_view editor,
                                 std::string_view text) {
  // Made before the draft, so that it ends after the draft is removed.
  const EndingSignalsHeld held;
  std::string base = Environment("TMPDIR");
  if (base.empty()) base = "/tmp";
  std::string pattern = base + "/vrn-edit-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    return Fail("cannot create a temporary directory: {}", std::strerror(errno));
  }
  const RemoveOnExit remove{pattern};
  const std::string path = pattern + "/text.md";
  if (auto written = WriteNew(path, text); !written) return Fail(written.error());

  if (auto ran = Run(terminal, editor, path); !ran) return Fail(ran.error());

  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot read the edited text: {}", std::strerror(errno));
  std::string result{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Fail("cannot read the edited text: {}", std::strerror(errno));
  if (result.ends_with('\n')) result.pop_back();
  return result;
}

}  // namespace vrn::prompt
