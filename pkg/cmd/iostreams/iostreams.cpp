#include "pkg/cmd/iostreams/iostreams.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "pkg/cli/style/profile.h"
#include "pkg/cli/text/quote.h"

extern char** environ;

namespace vrn::iostreams {
namespace {

// Writes to `out` and starts the pager first: help is written by the
// command framework, which knows nothing of pagers.
class PagingBuf : public std::streambuf {
 public:
  explicit PagingBuf(IOStreams& streams) : streams_(streams) {}

 protected:
  // Through Out itself, so that its state tells of failed writes.
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    streams_.StartPager();
    return streams_.Out().put(static_cast<char>(c)) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    streams_.StartPager();
    return streams_.Out().write(text, count) ? count : 0;
  }
  int sync() override { return streams_.Out().flush() ? 0 : -1; }

 private:
  IOStreams& streams_;
};

struct sigaction IgnoredSignal() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  return ignore;
}

// SIGPIPE as it was before the pager started.
struct sigaction saved_sigpipe;

}  // namespace

std::vector<std::string> PagerWords(std::string_view command) {
  // What the shell would read as more than words split at blanks.
  constexpr std::string_view kShellSyntax = "|&;<>()$`\\\"'*?[]{}#~=%!\n";
  if (command.find_first_of(kShellSyntax) != std::string_view::npos) return {};
  std::vector<std::string> words;
  for (size_t at = command.find_first_not_of(" \t"); at != std::string_view::npos;
       at = command.find_first_not_of(" \t", at)) {
    size_t end = std::min(command.find_first_of(" \t", at), command.size());
    words.emplace_back(command.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string PagerCommand(const std::string& setting) {
  std::string command = setting;
  if (command.empty()) {
    const char* from_env = std::getenv("VARNU_PAGER");
    if (from_env == nullptr) from_env = std::getenv("PAGER");
    command = from_env != nullptr ? from_env : "";
  }
  if (command.find_first_not_of(" \t") == std::string::npos || command == "cat") return {};
  return command;
}

IOStreams::IOStreams(std::istream& in, std::ostream& out, std::ostream& err, int in_fd, int out_fd, int err_fd)
    : in_(&in),
      out_(&out),
      err_out_(&err),
      in_fd_(in_fd),
      out_fd_(out_fd),
      err_fd_(err_fd),
      progress_(err_fd >= 0 && isatty(err_fd) == 1 ? err_fd : -1) {}

IOStreams::~IOStreams() {
  StopPager();
  progress_.Stop();
}

std::shared_ptr<IOStreams> IOStreams::System() {
  // Commands write whole lines and tables; C stdio's buffers are not used.
  std::ios_base::sync_with_stdio(false);
  return std::make_shared<IOStreams>(std::cin, std::cout, std::cerr, STDIN_FILENO, STDOUT_FILENO,
                                     STDERR_FILENO);
}

std::shared_ptr<IOStreams> IOStreams::Test(std::string input) {
  auto in = std::make_shared<std::stringstream>(std::move(input));
  auto out = std::make_shared<std::stringstream>();
  auto err = std::make_shared<std::stringstream>();
  auto streams = std::make_shared<IOStreams>(*in, *out, *err, -1, -1);
  streams->test_in_ = in;
  streams->test_out_ = out;
  streams->test_err_ = err;
  return streams;
}

bool IOStreams::IsStdinTTY() const { return in_fd_ >= 0 && isatty(in_fd_) == 1; }
bool IOStreams::IsStdoutTTY() const { return out_fd_ >= 0 && isatty(out_fd_) == 1; }
bool IOStreams::IsStderrTTY() const { return err_fd_ >= 0 && isatty(err_fd_) == 1; }

bool IOStreams::IsInteractive() const {
  if (ForceNonInteractive) return false;
  if (!IsStdinTTY() || !IsStdoutTTY()) return false;
  return !(PromptsDisabled && PromptsDisabled());
}

void IOStreams::ForceNonInteractiveBy(std::string cause) {
  ForceNonInteractive = true;
  if (std::ranges::find(non_interactive_causes_, cause) == non_interactive_causes_.end()) {
    non_interactive_causes_.push_back(std::move(cause));
  }
}

std::string IOStreams::PromptsOffNote() const {
  // Without a terminal there is nobody to ask whatever the switches say, and
  // standard error stays as scripts know it.
  if (!IsStdinTTY() || !IsStdoutTTY() || !IsStderrTTY()) return {};
  std::vector<std::string> causes = non_interactive_causes_;
  if (PromptsDisabled && PromptsDisabled()) causes.push_back("the setting prompt=disabled");
  if (causes.empty()) return {};
  std::string note = "Prompts are off because of " + causes[0];
  for (size_t i = 1; i < causes.size(); ++i) {
    note += causes.size() == 2 ? " and " : i + 1 == causes.size() ? ", and " : ", ";
    note += causes[i];
  }
  return note;
}

void IOStreams::ApplyColorProfile() const {
  if (ForceNoColor) {
    style::SetProfile(style::Profile::kPlain);
  } else if (ForceColor) {
    style::SetProfile(style::TerminalProfile());
  }
}

void IOStreams::StartPager() {
  if (PagerRunning() || pager_failed_ || !IsStdoutTTY()) return;
  std::string command = PagerCommand(PagerSetting ? PagerSetting() : std::string());
  if (command.empty()) return;
  // The profile is settled while standard output is still the terminal.
  style::CurrentProfile();
  progress_.Clear();
  if (!out_->flush()) return;
  // Once it failed, output goes to the terminal for the rest of the run:
  // help is written piece by piece, and each piece asks again.
  pager_failed_ = true;

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  // Short output is shown without waiting for a key, in colour.
  setenv("LESS", "FRX", 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // A program and its arguments is started directly, so that one that is
  // missing is known here; shell text goes to the shell.
  std::vector<std::string> words = PagerWords(command);
  const bool through_shell = words.empty();
  if (through_shell) words = {"sh", "-c", command};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = through_shell ? posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ)
                              : posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (spawned != 0) {
    close(ends[1]);
    *err_out_ << "warning: cannot start pager " << text::Quote(command) << ": " << std::strerror(spawned)
              << "; writing without it\n";
    err_out_->flush();
    return;
  }
  int terminal = fcntl(out_fd_, F_DUPFD_CLOEXEC, 0);
  if (terminal < 0 || dup2(ends[1], out_fd_) < 0) {
    close(ends[1]);
    if (terminal >= 0) close(terminal);
    waitpid(pid, nullptr, 0);
    return;
  }
  close(ends[1]);
  // A pager that quits early leaves writes failing with EPIPE, which end
  // the output; the signal would end vrn before it could wait for the pager.
  struct sigaction ignore = IgnoredSignal();
  sigaction(SIGPIPE, &ignore, &saved_sigpipe);
  pager_failed_ = false;
  pager_pid_ = pid;
  pipe_fd_ = out_fd_;
  out_fd_ = terminal;
}

bool IOStreams::PagerQuit() const {
  if (!PagerRunning()) return false;
  // The write end of a pipe polls as an error once nobody reads it.
  pollfd pipe_end = {pipe_fd_, POLLOUT, 0};
  return poll(&pipe_end, 1, 0) == 1 && (pipe_end.revents & POLLERR) != 0;
}

void IOStreams::StopPager() {
  if (!PagerRunning()) return;
  bool quit = !out_->flush() || PagerQuit();
  // What is left in the stream's buffer after the pager quit goes nowhere,
  // not to the terminal.
  int null = quit ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
  dup2(null >= 0 ? null : out_fd_, pipe_fd_);  // the pager's input ends here
  if (null >= 0) close(null);
  close(out_fd_);
  out_fd_ = pipe_fd_;
  pipe_fd_ = -1;
  while (waitpid(pager_pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pager_pid_ = -1;
  sigaction(SIGPIPE, &saved_sigpipe, nullptr);
}

std::ostream& IOStreams::HelpOut() {
  if (!help_out_) {
    help_buf_ = std::make_unique<PagingBuf>(*this);
    help_out_ = std::make_unique<std::ostream>(help_buf_.get());
  }
  return *help_out_;
}


}  // namespace vrn::iostreams
