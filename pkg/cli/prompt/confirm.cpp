#include <fmt/format.h>

#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/prompt/session.h"

namespace vrn::prompt {

Result<bool> Confirm(const Terminal& terminal, std::string_view title) {
  auto session = Session::Start(terminal);
  if (!session) return Fail(session.error());
  const Theme& theme = DefaultTheme();
  const std::string help = "\u2190/\u2192 or y/n to change, Enter to accept";
  // The chosen answer is in brackets, so it shows without colour too.
  auto button = [&](std::string_view label, bool chosen) {
    return chosen ? theme.accent.Bold().Render(fmt::format("[{}]", label))
                  : fmt::format(" {} ", label);
  };

  bool yes = false;
  while (true) {
    const std::string line = "  " + button("Yes", yes) + "  " + button("No", !yes);
    const int cursor = yes ? 2 : 9;  // where the chosen button starts
    session->Draw({theme.title.Render(title), line, theme.muted.Render(help)}, 1, cursor);

    auto key = session->NextKey();
    if (!key) {
      session->Abandon();
      return Fail(key.error());
    }
    switch (key->type) {
      case KeyType::kLeft:
        yes = true;
        break;
      case KeyType::kRight:
        yes = false;
        break;
      case KeyType::kTab:
        yes = !yes;
        break;
      case KeyType::kCharacter:
        if (key->text == "h" || key->text == "y" || key->text == "Y") yes = true;
        if (key->text == "l" || key->text == "n" || key->text == "N") yes = false;
        break;
      case KeyType::kEnter:
        session->Finish(title, yes ? "Yes" : "No");
        return yes;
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
