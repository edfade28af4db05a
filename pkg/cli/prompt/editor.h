#pragma once

// Writing a prompt's text in the user's own editor.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"
#include "pkg/cli/prompt/terminal.h"

namespace vrn::prompt {

// The editor to open: the `editor` setting when it is set, else $VISUAL,
// else $EDITOR, else "vi".
std::string EditorCommand(std::string_view setting);

// Opens editor (a command line such as "code --wait") on a private temporary
// file holding text and gives what was saved, less the one line break editors
// add at the end. The file sits alone in a new directory that only the user
// can enter; both are removed afterwards, whatever the editor did. The editor
// talks to the prompt's terminal, which must be in its normal mode by then.
// A signal that would end the process meanwhile (SIGTERM, SIGHUP, and
// SIGINT or SIGQUIT outside the editor, whose keys they are) is handed on
// to the editor, and ends the process once the draft is removed.
// Fails when the file cannot be made or read back, or when the editor does
// not exit with status 0.
Result<std::string> EditInEditor(const Terminal& terminal, std::string_view editor,
                                 std::string_view text);

}  // namespace vrn::prompt
