#include "pkg/cli/config/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vrn::config {
namespace {

// How many links a path may pass through, as the kernel allows.
constexpr int kMaxSymlinks = 40;

std::string Dirname(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Basename(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Status WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(OsError("write", path, errno));
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

// Descriptors of pipes are opened without waiting for the other end (which
// may never come) and then used as blocking ones.
Status ClearNonBlocking(int fd, const std::string& path) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    return std::unexpected(OsError("fcntl", path, errno));
  }
  return {};
}

// Whether name is one of the temporary files that a save creates for the
// file base: "." base ".tmp-" and the six letters or digits of mkostemp.
bool IsTemporaryFileOf(std::string_view name, std::string_view base) {
  const std::string prefix = fmt::format(".{}.tmp-", base);
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A save that was killed between creating its temporary file and renaming
// it leaves the file behind. Saves run under the configuration lock, so any
// such file found now is stale. Best effort: a file that stays is harmless.
void RemoveStaleTemporaryFiles(const std::string& dir, std::string_view base) {
  DIR* entries = opendir(dir.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = readdir(entries)) {
    if (IsTemporaryFileOf(entry->d_name, base)) unlinkat(dirfd(entries), entry->d_name, 0);
  }
  closedir(entries);
}

// A character device or a pipe (the "-> /dev/null" idiom, a FIFO) cannot be
// replaced without breaking what it is for: it gets the bytes in place, and
// a pipe that nobody reads fails at once instead of waiting.
Status WriteInPlace(const std::string& path, std::string_view data) {
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::unexpected(OsError("open", path, errno));
  Status written = ClearNonBlocking(fd, path);
  if (written) written = WriteAll(fd, data, path);
  if (close(fd) != 0 && written) return std::unexpected(OsError("close", path, errno));
  return written;
}

// Makes a finished rename survive a crash. Best effort: the new contents
// are in place already, and not every file system can sync a directory.
void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

Error OsError(std::string_view op, std::string_view path, int error_number) {
  std::string reason = std::strerror(error_number);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') {
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  }
  return Error(fmt::format("{} {}: {}", op, path, reason));
}

Result<std::string> ResolveLinks(std::string path) {
  for (int hops = 0; hops <= kMaxSymlinks; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return path;
      return std::unexpected(OsError("lstat", path, errno));
    }
    if (!S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    std::string target = std::filesystem::read_symlink(path, error).string();
    if (error) return std::unexpected(OsError("readlink", path, error.value()));
    path = target.starts_with('/') ? target : Dirname(path) + "/" + target;
  }
  return std::unexpected(OsError("open", path, ELOOP));
}

Status MakeDirs(const std::string& path, mode_t mode) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return {};
    return std::unexpected(OsError("mkdir", path, ENOTDIR));
  }
  std::string parent = Dirname(path);
  if (parent != path && parent != ".") {
    if (auto made = MakeDirs(parent, mode); !made) return made;
  }
  if (mkdir(path.c_str(), mode) != 0 && !(errno == EEXIST && IsDirectory(path))) {
    return std::unexpected(OsError("mkdir", path, errno));
  }
  return {};
}

Result<std::optional<std::string>> ReadFileIfExists(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe waits for a writer; with it, a pipe
  // that nobody writes to reads as empty.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return std::unexpected(OsError("open", path, errno));
  }
  if (auto blocking = ClearNonBlocking(fd, path); !blocking) {
    close(fd);
    return std::unexpected(blocking.error());
  }
  std::string contents;
  char buffer[8192];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      close(fd);
      return std::unexpected(OsError("read", path, saved));
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return std::optional<std::string>(std::move(contents));
}

namespace {
BeforeRename before_rename = nullptr;
}  // namespace

void SetBeforeRenameForTests(BeforeRename hook) { before_rename = hook; }

Status WriteFile(const std::string& path, std::string_view data) {
  auto target = ResolveLinks(path);
  if (!target) return std::unexpected(target.error());
  struct stat info;
  if (stat(target->c_str(), &info) == 0) {
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteInPlace(*target, data);
    // A block device or a socket is neither replaced nor written.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      return std::unexpected(Error(fmt::format("open {}: not a regular file", *target)));
    }
  }
  const std::string dir = Dirname(*target);
  RemoveStaleTemporaryFiles(dir, Basename(*target));

  // Failures name the file being replaced: the temporary file is a detail.
  std::string temp = dir + "/." + Basename(*target) + ".tmp-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected(OsError("open", *target, errno));

  auto fail = [&](std::string_view op, int error_number) {
    Error error = OsError(op, *target, error_number);
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    return std::unexpected(std::move(error));
  };
  // The permissions of the new file are those of a credentials file,
  // whatever the old one had.
  if (fchmod(fd, 0600) != 0) return fail("chmod", errno);
  if (auto written = WriteAll(fd, data, *target); !written) {
    close(fd);
    unlink(temp.c_str());
    return written;
  }
  if (fsync(fd) != 0) return fail("sync", errno);
  int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail("close", errno);
  if (before_rename != nullptr) before_rename(temp);
  if (rename(temp.c_str(), target->c_str()) != 0) return fail("rename", errno);
  SyncDirectory(dir);
  return {};
}

}  // namespace vrn::config
