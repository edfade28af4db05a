#include "pkg/cmd/iostreams/progress.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

namespace vrn::iostreams {
namespace {

constexpr std::array<std::string_view, 8> kFrames = {"⣾", "⣽", "⣻", "⢿", "⡿", "⣟", "⣯", "⣷"};

// Back to the start of the line, and the line cleared.
constexpr std::string_view kEraseLine = "\r\x1b[K";

}  // namespace

void Progress::Disable() {
  std::lock_guard lock(mutex_);
  Erase();
  enabled_ = false;
}

void Progress::Waiting(bool in_flight) {
  std::lock_guard lock(mutex_);
  if (!enabled_ || fd_ < 0) return;
  in_flight_ = in_flight;
  if (in_flight) {
    since_ = std::chrono::steady_clock::now();
    if (!thread_.joinable()) thread_ = std::thread(&Progress::Loop, this);
  } else if (label_.empty()) {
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
  if (thread_.joinable()) thread_.join();
}

void Progress::Draw() {
  std::string line(kEraseLine);
  line += kFrames[frame_++ % kFrames.size()];
  if (!label_.empty()) line += " " + label_;
  Write(line);
  shown_ = true;
}

void Progress::Erase() {
  if (!shown_) return;
  Write(std::string(kEraseLine));
  shown_ = false;
}

void Progress::Loop() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!enabled_ || !in_flight_) {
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
  std::string_view rest(text);
  while (!rest.empty()) {
    ssize_t written = write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace vrn::iostreams
