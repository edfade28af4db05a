#include "pkg/cli/prompt/edit.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/prompt/session.h"
#include "pkg/cli/style/width.h"

namespace vrn::prompt {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// One line on screen stands for the whole answer.
std::string SummaryOf(const std::string& text) {
  const size_t newline = text.find('\n');
  if (newline == std::string::npos) return text;
  return text.substr(0, newline) + " \u2026";
}

}  // namespace

Result<std::string> Text(const Terminal& terminal, std::string_view title) {
  auto session = Session::Start(terminal);
  if (!session) return Fail(session.error());
  const Theme& theme = DefaultTheme();
  const std::string marker = "\u2502 ";
  const std::string help = "Enter for a new line, Ctrl+D or Esc then Enter to submit";

  std::string value;
  bool after_escape = false;
  while (true) {
    std::vector<std::string> lines = {theme.title.Render(title), theme.muted.Render(help)};
    const std::vector<std::string> typed = SplitLines(value);
    for (const std::string& line : typed) lines.push_back(theme.accent.Render(marker) + line);
    session->Draw(lines, lines.size() - 1,
                  style::DisplayWidth(marker) + style::DisplayWidth(typed.back()));

    auto key = session->NextKey();
    if (!key) {
      session->Abandon();
      return Fail(key.error());
    }
    if (key->type == KeyType::kNone) continue;
    const bool submit_on_enter = after_escape;
    after_escape = key->type == KeyType::kEscape;
    switch (key->type) {
      case KeyType::kEnter:
        if (!submit_on_enter) {
          value += '\n';
          break;
        }
        [[fallthrough]];
      case KeyType::kCtrlD:
        session->Finish(title, SummaryOf(value));
        return value;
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
