#pragma once

// A file or folder written beside its target under a hidden name and renamed
// into place at the end, so that the target is never seen half-written. Until
// Commit the staging is removed when the object goes, whatever the path out.

#include <filesystem>
#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::archive {

class StagedTarget {
 public:
  enum class Kind { kFile, kFolder };

  // Creates the staging (an empty file of mode 0644, or an empty folder)
  // beside `target`. An existing target is refused unless `replace`:
  // "<target> already exists; pass --force to replace it".
  static Result<StagedTarget> Begin(const std::filesystem::path& target, Kind kind, bool replace);

  StagedTarget(StagedTarget&& other) noexcept;
  StagedTarget& operator=(StagedTarget&&) = delete;
  ~StagedTarget();

  const std::filesystem::path& staging() const { return staging_; }

  // Renames the staging to the target. Without `replace` a target that has
  // appeared meanwhile is refused; with it, whatever is there is swapped
  // out in one step and then removed.
  Status Commit();

 private:
  StagedTarget(std::filesystem::path target, std::filesystem::path staging, bool replace)
      : target_(std::move(target)), staging_(std::move(staging)), replace_(replace) {}

  std::filesystem::path target_;
  std::filesystem::path staging_;  // empty once committed or moved from
  bool replace_;
};

}  // namespace vrn::archive
