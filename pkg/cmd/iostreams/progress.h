#pragma once

// The line on standard error that tells a person at the terminal that vrn
// is waiting for the platform: a spinner once a request has gone unanswered
// for a quarter of a second, with how far a long list has come. A small
// thread draws it while a request is in flight; the line is erased before
// anything else is written, and before a signal (Ctrl+C) ends the process.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vrn::iostreams {

class Progress {
 public:
  // Draws on `fd`; -1 draws nothing ever.
  explicit Progress(int fd) : fd_(fd) {}
  ~Progress() { Stop(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // From here on nothing is drawn (JSON output, prompts, a pipe).
  void Disable();
  // A request goes out (true) or its answer is in (false), from any thread:
  // several may be under way at once, and the line shows once the first of
  // them has waited long enough. Without a label the line goes as soon as
  // no answer is awaited.
  void Waiting(bool in_flight);
  // What the line says beside the spinner ("Fetching risks… 100 of 250");
  // it stays between the requests of a list until Clear.
  void SetLabel(std::string label);
  // Erases the line and forgets the label: call before writing output.
  void Clear();
  // Clear, and ends the drawing thread for good.
  void Stop();

 private:
  void Draw();   // with mutex_ held
  void Erase();  // with mutex_ held
  void Loop();
  void Write(const std::string& text);
  void WriteAll(const std::string& text);

  static constexpr std::chrono::milliseconds kDelay{250};
  static constexpr std::chrono::milliseconds kFrame{100};

  int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  bool enabled_ = true;
  bool quit_ = false;
  int in_flight_ = 0;  // requests under way
  bool shown_ = false;
  size_t frame_ = 0;
  std::string label_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace vrn::iostreams
