#include "pkg/cmd/entry/entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <ostream>
#include <string>

#include "pkg/cli/text/visible.h"

namespace vrn::entry {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Opens `path` on `fd`, which is closed; open gives the lowest free number,
// and every lower standard descriptor is open by now. Where the file is
// missing (no /dev/full), /dev/null keeps the number taken all the same.
void OpenOn(int fd, const char* path, int flags) {
  int opened = open(path, flags);
  if (opened == -1) opened = open("/dev/null", flags);
  if (opened != -1 && opened != fd) {
    dup2(opened, fd);
    close(opened);
  }
}

}  // namespace

void OpenClosedStandardDescriptors() {
  if (!IsOpen(STDIN_FILENO)) OpenOn(STDIN_FILENO, "/dev/null", O_RDONLY);
  if (!IsOpen(STDOUT_FILENO)) OpenOn(STDOUT_FILENO, "/dev/full", O_WRONLY);
  if (!IsOpen(STDERR_FILENO)) OpenOn(STDERR_FILENO, "/dev/null", O_WRONLY);
}

int Run(command::Command& root, iostreams::IOStreams& streams, const std::vector<std::string>& args) {
  Status status;
  bool out_of_memory = false;
  try {
    root.SetOut(streams.HelpOut());
    status = root.Execute(args);
  } catch (const std::bad_alloc&) {
    // What the command held is freed by now.
    out_of_memory = true;
  }
  if (out_of_memory) {
    try {
      streams.Progress().Stop();
      streams.Out().flush();
      streams.StopPager();
    } catch (const std::bad_alloc&) {
    }
    // Written as it is: nothing to make, so nothing that could fail again.
    streams.ErrOut() << "Error: out of memory\n";
    streams.ErrOut().flush();
    return 1;
  }
  streams.Progress().Stop();
  // A pager quit early means the person has read enough: no failure.
  if (!streams.Out().flush() && status && !streams.PagerQuit()) status = Fail("cannot write to stdout");
  streams.StopPager();
  if (!status && status.error().kind() == Error::kExit) {
    // Its own words, exactly as given when they go to a file or a pipe.
    const std::string& message = status.error().message();
    streams.ErrOut() << (streams.IsStderrTTY() ? text::Visible(message) : message);
    streams.ErrOut().flush();
    return status.error().exit_status();
  }
  if (!status) {
    streams.ErrOut() << "Error: " << text::Visible(status.error().message()) << "\n";
    // A value that could not be asked for: say what turned prompts off, so
    // that "run interactively" at a terminal is not a riddle.
    if (status.error().Is(iostreams::kUnaskedKind)) {
      if (std::string note = streams.PromptsOffNote(); !note.empty()) streams.ErrOut() << note << "\n";
    }
    streams.ErrOut().flush();
    return 1;
  }
  streams.ErrOut().flush();
  return 0;
}

}  // namespace vrn::entry
