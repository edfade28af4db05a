#pragma once

// The terminal a prompt talks to: keys come from the input handle (standard
// input in a normal run), drawing goes to the controlling terminal so that
// standard output carries only results.

namespace vrn::prompt {

class Terminal {
 public:
  // Draws on /dev/tty, or on standard error when it cannot be opened.
  explicit Terminal(int in_fd);
  // Draws on out_fd, which stays open afterwards.
  Terminal(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}
  ~Terminal();

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int in_fd() const { return in_fd_; }
  int out_fd() const { return out_fd_; }

  // The terminal's size in cells, with 80x24 when it cannot be asked.
  int Columns() const;
  int Rows() const;

 private:
  int in_fd_;
  int out_fd_;
  bool owns_out_fd_ = false;
};

}  // namespace vrn::prompt
