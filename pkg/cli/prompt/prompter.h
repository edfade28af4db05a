#pragma once

// The four prompts behind one interface, so that a command asks through
// whatever its factory holds: the terminal in the program, a script in
// tests. Whether to ask at all stays the caller's decision.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cli/prompt/prompt.h"

namespace vrn::prompt {

class Prompter {
 public:
  virtual ~Prompter() = default;

  virtual Result<std::string> Input(const InputOptions& options) = 0;
  virtual Result<std::string> Text(const TextOptions& options) = 0;
  virtual Result<std::string> Select(std::string_view title, const std::vector<Option>& options) = 0;
  virtual Result<bool> Confirm(std::string_view title) = 0;
};

// Asks on the terminal whose keys come from `in_fd` (see prompt.h and
// terminal.h). The terminal is opened for each prompt and closed after it,
// so nothing stays open between them.
class TerminalPrompter : public Prompter {
 public:
  explicit TerminalPrompter(int in_fd) : in_fd_(in_fd) {}

  Result<std::string> Input(const InputOptions& options) override;
  Result<std::string> Text(const TextOptions& options) override;
  Result<std::string> Select(std::string_view title, const std::vector<Option>& options) override;
  Result<bool> Confirm(std::string_view title) override;

 private:
  int in_fd_;
};

}  // namespace vrn::prompt
