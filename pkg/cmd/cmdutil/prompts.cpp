#include "pkg/cmd/cmdutil/prompts.h"

#include <fmt/format.h>

#include "pkg/cli/prompt/editor.h"

namespace vrn::cmdutil {
namespace {

bool ShouldAsk(Factory& factory, const std::string& value) {
  return value.empty() && factory.IOStreams->IsInteractive();
}

Status Store(Result<std::string> answer, std::string& value) {
  if (!answer) return Fail(answer.error());
  value = std::move(*answer);
  return {};
}

}  // namespace

Status AskText(Factory& factory, std::string_view title, std::string& value) {
  if (!ShouldAsk(factory, value)) return {};
  return Store(factory.Prompter->Input({.title = std::string(title)}), value);
}

Status AskMultiline(Factory& factory, std::string_view title, std::string& value) {
  if (!ShouldAsk(factory, value)) return {};
  // A configuration that cannot be read leaves the choice to VISUAL/EDITOR.
  std::string setting;
  if (factory.Config) {
    if (auto config = factory.Config()) setting = config->Editor;
  }
  return Store(factory.Prompter->Text({.title = std::string(title), .editor = prompt::EditorCommand(setting)}), value);
}

Status AskChoice(Factory& factory, std::string_view title, const std::vector<prompt::Option>& options,
                 std::string& value) {
  if (!ShouldAsk(factory, value)) return {};
  return Store(factory.Prompter->Select(title, options), value);
}

std::unexpected<Error> FailUnasked(std::string message) {
  return Fail(Error(std::move(message), std::string(iostreams::kUnaskedKind)));
}

Status RequireValue(std::string_view name, const std::string& value) {
  if (!value.empty()) return {};
  return FailUnasked(fmt::format("{} is required; pass --{} or run interactively", name, name));
}

}  // namespace vrn::cmdutil
