#include <fmt/format.h>

#include "pkg/cli/prompt/edit.h"
#include "pkg/cli/prompt/editor.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cli/prompt/session.h"
#include "pkg/cli/style/width.h"
#include "pkg/cli/text/visible.h"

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

// A line as drawn: text from an editor may hold control characters, which
// must not drive the terminal, and tabs, whose width depends on where they
// land. The answer keeps them as saved.
std::string Shown(std::string_view line) {
  std::string shown;
  for (char c : text::Visible(line)) {
    if (c == '\t') {
      shown += "    ";
    } else {
      shown += c;
    }
  }
  return shown;
}

// One line on screen stands for the whole answer.
std::string SummaryOf(const std::string& text) {
  const size_t newline = text.find('\n');
  if (newline == std::string::npos) return Shown(text);
  return Shown(std::string_view(text).substr(0, newline)) + " \u2026";
}

}  // namespace

Result<std::string> Text(const Terminal& terminal, std::string_view title) {
  return Text(terminal, TextOptions{.title = std::string(title)});
}

Result<std::string> Text(const Terminal& terminal, const TextOptions& options) {
  auto session = Session::Start(terminal);
  if (!session) return Fail(session.error());
  const std::string_view title = options.title;
  const Theme& theme = DefaultTheme();
  const std::string marker = "\u2502 ";
  std::string help = "Enter for a new line, Ctrl+D or Esc then Enter to submit";
  if (!options.editor.empty()) help += ", Ctrl+E to open an editor";

  std::string value;
  bool after_escape = false;
  // Why the editor gave nothing back, until the next key.
  std::string note;
  while (true) {
    const std::string hint = note.empty() ? help : fmt::format("{} ({})", help, note);
    std::vector<std::string> lines = {theme.title.Render(title), theme.muted.Render(hint)};
    std::vector<std::string> typed = SplitLines(value);
    for (std::string& line : typed) {
      line = Shown(line);
      lines.push_back(theme.accent.Render(marker) + line);
    }
    session->Draw(lines, lines.size() - 1,
                  style::DisplayWidth(marker) + style::DisplayWidth(typed.back()));

    auto key = session->NextKey();
    if (!key) {
      session->Abandon();
      return Fail(key.error());
    }
    if (key->type == KeyType::kNone) continue;
    note.clear();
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
      case KeyType::kCtrlE: {
        if (options.editor.empty()) break;
        Result<std::string> edited;
        auto back =
            session->Handover([&] { edited = EditInEditor(terminal, options.editor, value); });
        if (!back) return Fail(back.error());
        if (edited) {
          value = std::move(*edited);
        } else {
          note = text::Visible(edited.error().message());
        }
        break;
      }
      default:
        Edit(value, *key);
        break;
    }
  }
}

}  // namespace vrn::prompt
