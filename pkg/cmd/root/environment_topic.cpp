#include "pkg/cmd/root/environment_topic.h"

#include <string>
#include <string_view>

#include "pkg/cmd/root/environment_variables.h"

namespace vrn::cmd::root {
namespace {

// One row a line, "NAME, NAME: meaning", its continuation lines indented.
std::string Text() {
  std::string text;
  for (const auto& variable : EnvironmentVariables()) {
    if (!text.empty()) text += '\n';
    for (size_t i = 0; i < variable.names.size(); ++i) {
      if (i > 0) text += ", ";
      text += variable.names[i];
    }
    text += ": ";
    // The help is built at every start: whole lines, not characters.
    std::string_view meaning = variable.meaning;
    for (size_t end; (end = meaning.find('\n')) != std::string_view::npos; meaning.remove_prefix(end + 1)) {
      text.append(meaning.substr(0, end)).append("\n  ");
    }
    text += meaning;
  }
  return text;
}

}  // namespace

std::unique_ptr<command::Command> NewCmdEnvironment() {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "environment";
  cmd->Short = "Environment variables that can be used with vrn";
  cmd->Long = Text();
  return cmd;
}

}  // namespace vrn::cmd::root
