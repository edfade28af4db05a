#include "pkg/cmd/iostreams/iostreams.h"

#include <unistd.h>

#include <iostream>

#include "pkg/cli/style/profile.h"

namespace vrn::iostreams {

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

void IOStreams::ApplyColorProfile() const {
  if (ForceNoColor) {
    style::SetProfile(style::Profile::kPlain);
  } else if (ForceColor) {
    style::SetProfile(style::TerminalProfile());
  }
}

std::string IOStreams::OutText() const { return test_out_ ? test_out_->str() : std::string(); }
std::string IOStreams::ErrText() const { return test_err_ ? test_err_->str() : std::string(); }

}  // namespace vrn::iostreams
