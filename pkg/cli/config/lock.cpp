#include "pkg/cli/config/lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "pkg/cli/config/files.h"
#include "pkg/cli/config/paths.h"

namespace vrn::config {
namespace {

// Beside the file a save replaces, the end of config.yaml's links: two
// configuration directories whose config.yaml link to one file then share
// one lock, under which each save may sweep that file's stale temporary
// files. A device or a pipe is written in place, neither replaced nor swept,
// and keeps the lock beside config.yaml, as does a file whose directory
// takes no lock (read-only: no save can replace the file there either).
std::string LockPath(const std::string& path) {
  auto target = ResolveLinks(path);
  struct stat info;
  if (!target || (stat(target->c_str(), &info) == 0 && !S_ISREG(info.st_mode))) return path + ".lock";
  return *target + ".lock";
}

}  // namespace

Result<Lock> Lock::Acquire() {
  auto dir = ConfigDir();
  if (!dir) return Fail(Wrap("cannot determine config directory", dir.error()));
  auto path = ConfigPath();
  if (!path) return Fail(Wrap("cannot determine config directory", path.error()));
  if (auto made = MakeDirs(*dir, 0700); !made) {
    return Fail(Wrap("cannot create config directory", made.error()));
  }
  // The lock file is never removed: removing it would let a waiting process
  // lock the old file while a newcomer locks a new one.
  std::string lock_path = LockPath(*path);
  int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 && lock_path != *path + ".lock") {
    lock_path = *path + ".lock";
    fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  if (fd < 0) return Fail(Wrap("cannot lock config file", OsError("open", lock_path, errno)));
  while (flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    Error error = OsError("flock", lock_path, errno);
    close(fd);
    return Fail(Wrap("cannot lock config file", std::move(error)));
  }
  return Lock(fd);
}

Lock::Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Lock& Lock::operator=(Lock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Lock::~Lock() { Release(); }

void Lock::Release() {
  // Closing the descriptor drops the lock.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace vrn::config
