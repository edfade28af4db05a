#include "pkg/cmd/iostreams/progress.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <string_view>
#include <utility>

namespace vrn::iostreams {
namespace {

constexpr std::array<std::string_view, 8> kFrames = {"⣾", "⣽", "⣻", "⢿", "⡿", "⣟", "⣯", "⣷"};

// Back to the start of the line, and the line cleared.
constexpr std::string_view kEraseLine = "\r\x1b[K";

// The signals that end the process by default: the line is erased first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[std::size(kEndingSignals)];
bool g_installed[std::size(kEndingSignals)];

// What the handler reads, of the one Progress that draws (lock-free
// atomics, which a handler may use): where the line is, whether it shows,
// and whether the drawing thread is writing a frame this moment. Once
// g_ending is set that thread writes no more.
std::atomic<int> g_fd{-1};
std::atomic<bool> g_shown{false};
std::atomic<bool> g_thread_writing{false};
std::atomic<bool> g_ending{false};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

// Only async-signal-safe calls: write, sigaction, raise. The drawing
// thread holds these signals back, so the handler never runs there and may
// wait for a frame it is writing.
void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  g_ending = true;
  while (g_thread_writing) {
  }
  if (g_shown && write(g_fd, kEraseLine.data(), kEraseLine.size()) < 0) {
    // Nothing left to tell anyone: the process is about to end.
  }
  // The action in place before (by default the end of the process), which
  // gets the signal as soon as this returns.
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal_number) sigaction(signal_number, &g_previous[i], nullptr);
  }
  raise(signal_number);
  errno = saved_errno;
}

void InstallHandlers(int fd) {
  g_fd = fd;
  g_ending = false;
  struct sigaction action{};
  action.sa_handler = OnEndingSignal;
  action.sa_flags = SA_RESTART;
  action.sa_mask = EndingSignals();
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    g_installed[i] = sigaction(kEndingSignals[i], nullptr, &g_previous[i]) == 0 &&
                     g_previous[i].sa_handler != SIG_IGN &&  // ignored stays ignored
                     sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void UninstallHandlers() {
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (g_installed[i]) sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
}

}  // namespace

void Progress::Disable() {
  std::lock_guard lock(mutex_);
  Erase();
  enabled_ = false;
}

void Progress::Waiting(bool in_flight) {
  std::lock_guard lock(mutex_);
  if (!enabled_ || fd_ < 0) return;
  // The wait is timed from the first request under way, not the latest.
  in_flight_ = in_flight ? in_flight_ + 1 : std::max(in_flight_ - 1, 0);
  if (in_flight) {
    if (in_flight_ == 1) since_ = std::chrono::steady_clock::now();
    if (!thread_.joinable()) {
      // From here on a signal that ends the process erases the line first.
      // The thread starts with those signals held back, for the handler.
      InstallHandlers(fd_);
      const sigset_t ending = EndingSignals();
      sigset_t before;
      pthread_sigmask(SIG_BLOCK, &ending, &before);
      thread_ = std::thread(&Progress::Loop, this);
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
  } else if (in_flight_ == 0 && label_.empty()) {
    Erase();
  }
  wake_.notify_one();
}

void Progress::SetLabel(std::string label) {
  std::lock_guard lock(mutex_);
  label_ = std::move(label);
  if (shown_) Draw();
}

void Progress::Clear() {
  std::lock_guard lock(mutex_);
  label_.clear();
  Erase();
}

void Progress::Stop() {
  {
    std::lock_guard lock(mutex_);
    label_.clear();
    Erase();
    enabled_ = false;
    quit_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
    UninstallHandlers();
  }
}

void Progress::Draw() {
  std::string line(kEraseLine);
  line += kFrames[frame_++ % kFrames.size()];
  if (!label_.empty()) line += " " + label_;
  shown_ = true;
  g_shown = true;
  Write(line);
}

void Progress::Erase() {
  if (!shown_) return;
  Write(std::string(kEraseLine));
  shown_ = false;
  g_shown = false;
}

void Progress::Loop() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!enabled_ || in_flight_ == 0) {
      wake_.wait(lock);
    } else if (!shown_ && std::chrono::steady_clock::now() < since_ + kDelay) {
      wake_.wait_until(lock, since_ + kDelay);
    } else {
      Draw();
      wake_.wait_for(lock, kFrame);
    }
  }
}

void Progress::Write(const std::string& text) {
  // The drawing thread says it is writing before it looks whether the
  // process is ending; the handler says so before it waits for the thread.
  const bool on_thread = std::this_thread::get_id() == thread_.get_id();
  if (on_thread) g_thread_writing = true;
  if (!g_ending) WriteAll(text);
  if (on_thread) g_thread_writing = false;
}

void Progress::WriteAll(const std::string& text) {
  std::string_view rest(text);
  while (!rest.empty()) {
    ssize_t written = write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace vrn::iostreams
