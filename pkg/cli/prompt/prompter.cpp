#include "pkg/cli/prompt/prompter.h"

namespace vrn::prompt {

Result<std::string> TerminalPrompter::Input(const InputOptions& options) {
  Terminal terminal(in_fd_);
  return prompt::Input(terminal, options);
}

Result<std::string> TerminalPrompter::Text(const TextOptions& options) {
  Terminal terminal(in_fd_);
  return prompt::Text(terminal, options);
}

Result<std::string> TerminalPrompter::Select(std::string_view title, const std::vector<Option>& options) {
  Terminal terminal(in_fd_);
  return prompt::Select(terminal, title, options);
}

Result<bool> TerminalPrompter::Confirm(std::string_view title) {
  Terminal terminal(in_fd_);
  return prompt::Confirm(terminal, title);
}

}  // namespace vrn::prompt
