#pragma once

// Interactive prompts on the terminal: one line of text (optionally masked),
// several lines of text, a single choice and a yes/no confirmation. Each
// prompt reads keys from the terminal's input, draws on the terminal itself
// (never on standard output, which a script may capture), and replaces its
// drawing by a one-line summary when answered. Ctrl+C or the end of input
// cancels with the error AbortedError().

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cli/prompt/terminal.h"

namespace vrn::prompt {

// The kind of the error a cancelled prompt gives: `err.Is(kAbortedKind)`.
inline constexpr std::string_view kAbortedKind = "user_aborted";
// "user aborted".
Error AbortedError();

struct InputOptions {
  std::string title = {};
  // Shown dimmed while nothing is typed; it is not the answer.
  std::string placeholder = {};
  // Echo one "*" per typed character instead of the characters; the summary
  // never shows the answer.
  bool masked = false;
};

// One line of text; Enter submits it (possibly empty).
Result<std::string> Input(const Terminal& terminal, const InputOptions& options);

struct TextOptions {
  std::string title = {};
  // The command line Ctrl+E opens the text in (see EditorCommand in
  // editor.h); empty when there is no editor to offer.
  std::string editor = {};
};

// Free text over several lines: Enter starts a new line, Ctrl+D or Esc
// followed by Enter submits. With an editor, Ctrl+E continues the text in it
// (EditInEditor) and the prompt comes back with what was saved; an editor
// that fails leaves the text as it was. The answer's lines are joined with
// "\n".
Result<std::string> Text(const Terminal& terminal, const TextOptions& options);
// Without an editor.
Result<std::string> Text(const Terminal& terminal, std::string_view title);

struct Option {
  std::string label;  // what the user sees
  std::string value;  // what the prompt gives back
};

// One of the options: arrow keys or j/k move, Enter chooses. The first
// option is highlighted at the start. Fails when there are no options.
Result<std::string> Select(const Terminal& terminal, std::string_view title,
                           const std::vector<Option>& options);

// Yes or no, starting at no: left/right, h/l and Tab move, y and n pick,
// Enter accepts.
Result<bool> Confirm(const Terminal& terminal, std::string_view title);

}  // namespace vrn::prompt
