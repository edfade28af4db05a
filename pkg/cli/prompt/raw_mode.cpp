#include "pkg/cli/prompt/raw_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace vrn::prompt {
namespace {

// State the signal handlers read; set before they are installed.
int g_in_fd = -1;
int g_out_fd = -1;
termios g_saved{};
termios g_raw{};
volatile sig_atomic_t g_resumed = 0;

// Signals that end the process by default, then the two of job control.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
struct sigaction g_previous[std::size(kSignals)];
bool g_installed[std::size(kSignals)];

const struct sigaction* PreviousAction(int signal_number) {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] == signal_number) return &g_previous[i];
  }
  return nullptr;
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kSignals) sigaddset(&set, signal_number);
  return set;
}

// What every handler below may call is async-signal-safe: tcsetattr, write,
// sigaction, sigprocmask, raise.

void OnTerminate(int signal_number) {
  const int saved_errno = errno;
  tcsetattr(g_in_fd, TCSANOW, &g_saved);
  if (write(g_out_fd, "\r\n", 2) < 0) {
    // Nothing left to tell anyone: the process is about to end.
  }
  // Hand the signal to whatever was in place before the prompt (by default
  // the end of the process); it is delivered as soon as this returns.
  sigaction(signal_number, PreviousAction(signal_number), nullptr);
  raise(signal_number);
  errno = saved_errno;
}

void OnStop(int) {
  const int saved_errno = errno;
  tcsetattr(g_in_fd, TCSANOW, &g_saved);
  // Stop for real: the default action, delivered once unblocked here.
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours{};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  // Continued: raw mode again (OnContinue did that too, which is harmless).
  sigaction(SIGTSTP, &ours, nullptr);
  tcsetattr(g_in_fd, TCSANOW, &g_raw);
  g_resumed = 1;
  errno = saved_errno;
}

// Also reached after a stop the process could not intercept (SIGSTOP).
void OnContinue(int) {
  const int saved_errno = errno;
  tcsetattr(g_in_fd, TCSANOW, &g_raw);
  g_resumed = 1;
  errno = saved_errno;
}

void Install() {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    const int signal_number = kSignals[i];
    struct sigaction action{};
    action.sa_handler = signal_number == SIGTSTP   ? OnStop
                        : signal_number == SIGCONT ? OnContinue
                                                   : OnTerminate;
    // Every handled signal is held while a handler runs, so that a second one
    // cannot put the terminal back into raw mode halfway. No SA_RESTART: a
    // read is interrupted, so that the prompt redraws after a stop.
    action.sa_mask = HandledSignals();
    g_installed[i] = false;
    if (sigaction(signal_number, nullptr, &g_previous[i]) != 0) continue;
    // A signal the process was told to ignore stays ignored.
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    g_installed[i] = sigaction(signal_number, &action, nullptr) == 0;
  }
}

void Uninstall() {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (g_installed[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
}

// Runs its body with the handled signals held back; they arrive afterwards.
class BlockSignals {
 public:
  BlockSignals() {
    const sigset_t set = HandledSignals();
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~BlockSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_{};
};

}  // namespace

Result<std::unique_ptr<RawMode>> RawMode::Enter(int in_fd, int out_fd) {
  if (in_fd < 0 || isatty(in_fd) != 1) return Fail("cannot prompt: input is not a terminal");
  if (g_in_fd >= 0) return Fail("cannot prompt: another prompt is running");
  termios saved{};
  if (tcgetattr(in_fd, &saved) != 0) {
    return Fail("cannot read terminal settings: {}", std::strerror(errno));
  }
  termios raw = saved;
  // Keys one at a time, unechoed; Ctrl+C, Ctrl+Z and Ctrl+S arrive as bytes.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP | INPCK);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  BlockSignals block;
  g_in_fd = in_fd;
  g_out_fd = out_fd;
  g_saved = saved;
  g_raw = raw;
  g_resumed = 0;
  Install();
  if (tcsetattr(in_fd, TCSANOW, &raw) != 0) {
    const int error = errno;
    Uninstall();
    g_in_fd = -1;
    return Fail("cannot set terminal settings: {}", std::strerror(error));
  }
  return std::unique_ptr<RawMode>(new RawMode());
}

RawMode::~RawMode() {
  BlockSignals block;
  tcsetattr(g_in_fd, TCSANOW, &g_saved);
  Uninstall();
  g_in_fd = -1;
  g_out_fd = -1;
}

void RawMode::Suspend() {
  BlockSignals block;
  // Drain: what the prompt drew must reach the terminal before another
  // program takes it over.
  tcsetattr(g_in_fd, TCSADRAIN, &g_saved);
  Uninstall();
}

Status RawMode::Resume() {
  BlockSignals block;
  Install();
  g_resumed = 0;
  if (tcsetattr(g_in_fd, TCSANOW, &g_raw) != 0) {
    return Fail("cannot set terminal settings: {}", std::strerror(errno));
  }
  return {};
}

bool RawMode::TakeResumed() {
  if (g_resumed == 0) return false;
  g_resumed = 0;
  return true;
}

}  // namespace vrn::prompt
