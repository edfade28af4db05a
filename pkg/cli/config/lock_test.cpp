#include "pkg/cli/config/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Configuration directories whose config.yaml link to one file (dotfiles
// kept elsewhere) take one lock, beside that file; where none can be made
// there, the one beside config.yaml.
TEST_F(LockTest, TakenBesideTheFileASaveReplaces) {
  namespace fs = std::filesystem;
  const fs::path target = home_ / "dotfiles" / "vrn.yaml";
  struct Case {
    std::string name;
    fs::path link_to;  // empty: config.yaml is a file
    fs::path lock;
  };
  const std::vector<Case> cases = {
      {"a file", "", file_.string() + ".lock"},
      {"a link", target, target.string() + ".lock"},
      {"a relative link to a link", "../../links/one", target.string() + ".lock"},
      {"a link to a missing file", home_ / "dotfiles" / "new.yaml", (home_ / "dotfiles" / "new.yaml").string() + ".lock"},
      {"a link into a directory that is not there", home_ / "gone" / "vrn.yaml", file_.string() + ".lock"},
      // Written in place, never replaced: nothing to take a lock beside.
      {"a link to a pipe", home_ / "dotfiles" / "pipe", file_.string() + ".lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_);
    fs::create_directories(dir_);
    fs::create_directories(target.parent_path());
    fs::create_directories(home_ / "links");
    fs::create_symlink("../dotfiles/vrn.yaml", home_ / "links" / "one");
    std::ofstream(target) << "hosts: {}\n";
    ASSERT_EQ(mkfifo((home_ / "dotfiles" / "pipe").c_str(), 0600), 0);
    if (!c.link_to.empty()) fs::create_symlink(c.link_to, file_);

    auto lock = Lock::Acquire();
    ASSERT_TRUE(lock.has_value()) << lock.error().message();
    EXPECT_FALSE(LockIsFree(c.lock));
    const fs::path other = file_.string() + ".lock";
    if (other != c.lock) {
      EXPECT_FALSE(fs::exists(other));
    }
  }
}

TEST_F(LockTest, ConcurrentChangesAreAllKept) {
  namespace fs = std::filesystem;
  // Every second process works in a second directory whose config.yaml is
  // a link to the first's file: their changes are kept as well.
  const fs::path second = home_ / "second";
  fs::create_directories(second / "vrn");
  fs::create_directories(dir_);
  fs::create_symlink(file_, second / "vrn" / "config.yaml");
  constexpr int kProcesses = 40;
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (i % 2 == 1) setenv("XDG_CONFIG_HOME", second.c_str(), 1);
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
