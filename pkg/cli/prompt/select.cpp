#include <algorithm>

#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/prompt/session.h"
#include "pkg/cli/text/visible.h"

namespace vrn::prompt {

Result<std::string> Select(const Terminal& terminal, std::string_view title,
                           const std::vector<Option>& options) {
  if (options.empty()) return Fail("cannot prompt: no options to choose from");
  auto session = Session::Start(terminal);
  if (!session) return Fail(session.error());
  const Theme& theme = DefaultTheme();
  const std::string help = "\u2191/\u2193 or j/k to move, Enter to choose";
  const int count = static_cast<int>(options.size());

  int chosen = 0;
  int first_shown = 0;
  while (true) {
    // A long list scrolls within the screen: the title and help stay.
    const int shown = std::clamp(session->Rows() - 3, 1, count);
    first_shown = std::clamp(first_shown, chosen - shown + 1, chosen);
    std::vector<std::string> lines = {theme.title.Render(title)};
    for (int i = first_shown; i < first_shown + shown; ++i) {
      const std::string label = text::Visible(options[static_cast<size_t>(i)].label);
      lines.push_back(i == chosen ? theme.accent.Render("> " + label) : "  " + label);
    }
    lines.push_back(theme.muted.Render(help));
    session->Draw(lines, static_cast<size_t>(1 + chosen - first_shown), 0);

    auto key = session->NextKey();
    if (!key) {
      session->Abandon();
      return Fail(key.error());
    }
    switch (key->type) {
      case KeyType::kUp:
        chosen = std::max(chosen - 1, 0);
        break;
      case KeyType::kDown:
        chosen = std::min(chosen + 1, count - 1);
        break;
      case KeyType::kCharacter:
        if (key->text == "k") chosen = std::max(chosen - 1, 0);
        if (key->text == "j") chosen = std::min(chosen + 1, count - 1);
        break;
      case KeyType::kEnter: {
        const Option& option = options[static_cast<size_t>(chosen)];
        session->Finish(title, text::Visible(option.label));
        return option.value;
      }
      case KeyType::kCtrlC:
      case KeyType::kCtrlD:
      case KeyType::kEndOfInput:
        session->Abandon();
        return Fail(AbortedError());
      default:
        break;
    }
  }
}

}  // namespace vrn::prompt
