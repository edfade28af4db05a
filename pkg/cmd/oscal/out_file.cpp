/*
 * Replaces a file by writing a temporary one in the same folder, flushing it and renaming it over
 * the target. ReplaceFile is the one-piece case of ReplaceFileWith, and the error paths after the
 * temporary file is made remove it again.
 */
#include "pkg/cmd/oscal/out_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vrn::cmd::oscal {
namespace {

Error WriteError(const std::string& path, int error_number) {
  std::string reason = std::strerror(error_number);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return Error("cannot write " + path + ": " + reason);
}

// The umask can only be read by setting it, so it is set to 0 and put straight back. A umask of
// 022 gives 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Status ReplaceFile(const std::string& path, std::string_view text) {
  return ReplaceFileWith(path, [&](const std::function<void(std::string_view)>& to) -> Status {
    to(text);
    return {};
  });
}

Status ReplaceFileWith(const std::string& path,
                       const std::function<Status(const std::function<void(std::string_view)>&)>& write) {
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail(WriteError(path, errno));
  auto fail = [&](int error_number) -> Status {
    close(fd);
    unlink(temporary.c_str());
    return Fail(WriteError(path, error_number));
  };
  int write_error = 0;  // the first, once a piece could not be written
  // After the first failed write the later pieces are ignored, since `write` is not told of it;
  // the error is checked once `write` returns. A short write goes on from where it stopped.
  auto to = [&](std::string_view text) {
    for (size_t written = 0; write_error == 0 && written < text.size();) {
      const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) write_error = errno;
      if (n > 0) written += static_cast<size_t>(n);
    }
  };
  if (Status made = write(to); !made) {
    close(fd);
    unlink(temporary.c_str());
    return made;
  }
  if (write_error != 0) return fail(write_error);
  // mkstemp makes the file with mode 0600, hence the fchmod. The fsync comes before the rename, so
  // the new name never stands for text not yet flushed.
  if (fchmod(fd, NewFileMode()) != 0 || fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) {
    // Saved first, because unlink may change errno.
    const int error_number = errno;
    unlink(temporary.c_str());
    return Fail(WriteError(path, error_number));
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int error_number = errno;
    unlink(temporary.c_str());
    return Fail(WriteError(path, error_number));
  }
  return {};
}

}  // namespace vrn::cmd::oscal
