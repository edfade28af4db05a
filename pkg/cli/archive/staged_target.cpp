#include "pkg/cli/archive/staged_target.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vrn::archive {
namespace {

std::string AlreadyExists(const std::filesystem::path& target) {
  return fmt::format("{} already exists; pass --force to replace it", target.string());
}

bool Exists(const std::filesystem::path& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

Result<StagedTarget> StagedTarget::Begin(const std::filesystem::path& target, Kind kind, bool replace) {
  if (target.filename().empty()) return Fail("{} names no file", target.string());
  if (!replace && Exists(target)) return Fail(AlreadyExists(target));
  // Hidden, beside the target: the same file system, so the rename is one step.
  std::filesystem::path pattern = target.parent_path() / ("." + target.filename().string() + ".vrn-XXXXXX");
  std::string name = pattern.string();
  if (kind == Kind::kFolder) {
    if (mkdtemp(name.data()) == nullptr) {
      return Fail("cannot create a folder beside {}: {}", target.string(), std::strerror(errno));
    }
    // mkdtemp makes it owner-only; a package is for others to read.
    chmod(name.c_str(), 0755);
  } else {
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail("cannot create a file beside {}: {}", target.string(), std::strerror(errno));
    // mkstemp makes it owner-only; a package is for others to read.
    fchmod(fd, 0644);
    close(fd);
  }
  return StagedTarget(target, name, replace);
}

StagedTarget::StagedTarget(StagedTarget&& other) noexcept
    : target_(std::move(other.target_)), staging_(std::move(other.staging_)), replace_(other.replace_) {
  other.staging_.clear();
}

StagedTarget::~StagedTarget() {
  if (staging_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(staging_, ignored);
}

Status StagedTarget::Commit() {
  if (renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
    staging_.clear();
    return {};
  }
  if (errno != EEXIST) return Fail("cannot rename into {}: {}", target_.string(), std::strerror(errno));
  if (!replace_) return Fail(AlreadyExists(target_));
  // The old target takes the staging's name and goes with it.
  if (renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
    return Fail("cannot replace {}: {}", target_.string(), std::strerror(errno));
  }
  std::error_code ignored;
  std::filesystem::remove_all(staging_, ignored);
  staging_.clear();
  return {};
}

}  // namespace vrn::archive
