#include "pkg/cmd/root/environment_topic.h"

#include <string>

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
    for (char c : variable.meaning) text += c == '\n' ? std::string("\n  ") : std::string(1, c);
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
