#include "pkg/cmd/browse/open_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vrn::cmd::browse {
namespace {

#ifdef __APPLE__
constexpr char kSystemOpener[] = "open";
#else
constexpr char kSystemOpener[] = "xdg-open";
#endif

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The file execvp would run for name, searched for in PATH the same way.
// It is found here, before forking, because the child may only make
// async-signal-safe calls.
Result<std::string> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return Fail("cannot start {}: not an executable file", name);
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/bin:/usr/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::string candidate = fmt::format("{}/{}", dir.empty() ? "." : dir, name);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return Fail("cannot start {}: not found in PATH", name);
}

// In the grandchild: standard streams on the null device, no blocked
// signals, then the program. On failure the reason goes back through the
// report pipe, whose end closes by itself when exec succeeds.
[[noreturn]] void ExecProgram(const char* program, char* const argv[], int null_fd, int report_fd) {
  for (int fd = 0; fd <= 2; ++fd) dup2(null_fd, fd);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(program, argv);
  const int error = errno;
  [[maybe_unused]] ssize_t ignored = write(report_fd, &error, sizeof error);
  _exit(127);
}

// Starts program with args (args[0] its name) and returns once it runs,
// without waiting for it to end. Forked twice so that nothing is left to
// reap: the middle process ends at once and is reaped here, and the
// program, orphaned, is adopted and reaped by init. The children make only
// async-signal-safe calls, as the keyring may have started threads.
Status StartDetached(const std::string& program, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const auto failure = [&](int error) {
    return Fail("cannot start {}: {}", args[0], std::strerror(error));
  };

  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) return failure(errno);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    close(null_fd);
    return failure(error);
  }

  const pid_t middle = fork();
  if (middle == 0) {
    close(report[0]);
    const pid_t pid = fork();
    if (pid == 0) ExecProgram(program.c_str(), argv.data(), null_fd, report[1]);
    if (pid < 0) {
      const int error = errno;
      [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  const int fork_error = errno;
  close(null_fd);
  close(report[1]);
  if (middle < 0) {
    close(report[0]);
    return failure(fork_error);
  }
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }

  // Ends when the program has started (the pipe's last writer is closed on
  // exec) or has failed to.
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return failure(error);
  return {};
}

}  // namespace

Status OpenBrowser(const std::string& address, const std::string& browser) {
  // The address is the shell's $0: an argument of its own, never shell text.
  std::vector<std::string> args = {kSystemOpener, address};
  if (!browser.empty()) args = {"sh", "-c", browser + " \"$0\"", address};
  auto program = FindProgram(args[0]);
  if (!program) return Fail(program.error());
  return StartDetached(*program, std::move(args));
}

}  // namespace vrn::cmd::browse
