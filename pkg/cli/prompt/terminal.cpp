#include "pkg/cli/prompt/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vrn::prompt {
namespace {

winsize Size(int out_fd, int in_fd) {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    if (ioctl(in_fd, TIOCGWINSZ, &size) != 0) size = winsize{};
  }
  if (size.ws_col == 0) size.ws_col = 80;
  if (size.ws_row == 0) size.ws_row = 24;
  return size;
}

}  // namespace

Terminal::Terminal(int in_fd) : in_fd_(in_fd), out_fd_(open("/dev/tty", O_WRONLY | O_CLOEXEC)) {
  if (out_fd_ >= 0) {
    owns_out_fd_ = true;
  } else {
    out_fd_ = STDERR_FILENO;
  }
}

Terminal::~Terminal() {
  if (owns_out_fd_) close(out_fd_);
}

int Terminal::Columns() const { return Size(out_fd_, in_fd_).ws_col; }
int Terminal::Rows() const { return Size(out_fd_, in_fd_).ws_row; }

}  // namespace vrn::prompt
