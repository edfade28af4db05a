#include "pkg/cli/config/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/test_env.h"

namespace vrn::config {
namespace {

using LockTest = ConfigDirTest;

// Whether another process could take the lock now.
bool LockIsFree(const std::string& lock_path) {
  pid_t child = fork();
  if (child == 0) {
    int fd = open(lock_path.c_str(), O_RDWR);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LockTest, HeldUntilDestroyed) {
  const std::string lock_path = file_.string() + ".lock";
  {
    auto lock = Lock::Acquire();
    ASSERT_TRUE(lock.has_value()) << lock.error().message();
    struct stat info;
    ASSERT_EQ(stat(lock_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_FALSE(LockIsFree(lock_path));

    Lock moved = std::move(*lock);
    EXPECT_FALSE(LockIsFree(lock_path)) << "moving the lock released it";
  }
  EXPECT_TRUE(LockIsFree(lock_path));
}

TEST_F(LockTest, ConcurrentChangesAreAllKept) {
  constexpr int kProcesses = 20;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto lock = Lock::Acquire();
      if (!lock) _exit(2);
      auto config = Load();
      if (!config) _exit(3);
      // Each process adds its own host; the first five also set one setting each.
      config->Hosts["host-" + std::to_string(i) + ".example"] = {"token-" + std::to_string(i), ""};
      if (i < 5) {
        const std::string values[] = {"vim", "firefox", "less", "disabled", "45s"};
        if (!config->Set(ValidKeys()[static_cast<size_t>(i)], values[i])) _exit(4);
      }
      if (!config->Save()) _exit(5);
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  ASSERT_EQ(config->Hosts.size(), static_cast<size_t>(kProcesses));
  for (int i = 0; i < kProcesses; ++i) {
    EXPECT_EQ(config->Hosts["host-" + std::to_string(i) + ".example"].Token,
              "token-" + std::to_string(i));
  }
  EXPECT_EQ(config->Editor, "vim");
  EXPECT_EQ(config->Browser, "firefox");
  EXPECT_EQ(config->Pager, "less");
  EXPECT_EQ(config->Prompt, "disabled");
  EXPECT_EQ(config->HTTPTimeout, "45s");
}

}  // namespace
}  // namespace vrn::config
