#pragma once

// Serialises the commands that change the configuration file: each holds
// the lock from its Load to its Save, so that concurrent runs each see the
// others' changes instead of overwriting them. The lock is advisory (flock
// on a ".lock" file beside the file a save replaces: config.yaml, or the
// end of its symbolic links) and is released when the process ends,
// however it ends.

#include "pkg/cli/error/error.h"

namespace vrn::config {

class Lock {
 public:
  // Waits until no other process holds the lock, creating the configuration
  // directory and the lock file (mode 0600) when they are missing.
  static Result<Lock> Acquire();

  Lock(Lock&& other) noexcept;
  Lock& operator=(Lock&& other) noexcept;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();

 private:
  explicit Lock(int fd) : fd_(fd) {}
  void Release();

  int fd_ = -1;
};

}  // namespace vrn::config
