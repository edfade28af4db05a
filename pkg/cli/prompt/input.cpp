#include "pkg/cli/prompt/edit.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/prompt/session.h"
#include "pkg/cli/style/width.h"
#include "pkg/cli/text/grapheme.h"

namespace vrn::prompt {

Result<std::string> Input(const Terminal& terminal, const InputOptions& options) {
  auto session = Session::Start(terminal);
  if (!session) return Fail(session.error());
  const Theme& theme = DefaultTheme();
  const std::string marker = "> ";

  std::string value;
  while (true) {
    const std::string shown =
        options.masked ? std::string(text::Graphemes(value).size(), '*') : value;
    std::string line = theme.accent.Render(marker) + shown;
    if (value.empty()) line += theme.muted.Render(options.placeholder);
    session->Draw({theme.title.Render(options.title), line}, 1,
                  style::DisplayWidth(marker) + style::DisplayWidth(shown));

    auto key = session->NextKey();
    if (!key) {
      session->Abandon();
      return Fail(key.error());
    }
    switch (key->type) {
      case KeyType::kEnter:
        // A masked answer is never shown, not even its length.
        session->Finish(options.title, options.masked && !value.empty() ? "********" : value);
        return value;
      case KeyType::kCtrlD:
        // Ctrl+D on an empty line ends the input, as in a shell.
        if (!value.empty()) break;
        [[fallthrough]];
      case KeyType::kCtrlC:
      case KeyType::kEndOfInput:
        session->Abandon();
        return Fail(AbortedError());
      default:
        Edit(value, *key);
        break;
    }
  }
}

}  // namespace vrn::prompt
