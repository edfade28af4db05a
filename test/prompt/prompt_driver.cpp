// Runs one prompt on the terminal and prints its answer on standard output,
// so that tests can drive the prompts in a real terminal:
//
//   prompt_driver [--plain] [--editor=COMMAND] input|masked|text|select|confirm
//
// --plain turns colour off as --no-color does; --editor gives the text
// prompt the command line Ctrl+E opens (none without it). A failure prints
// "Error: <message>" on standard error and exits with status 1.

#include <iostream>
#include <string>
#include <string_view>

#include "pkg/cli/prompt/prompt.h"
#include "pkg/cmd/iostreams/iostreams.h"

namespace {

using vrn::Result;
using vrn::prompt::Terminal;

Result<std::string> Run(const Terminal& terminal, std::string_view kind, const std::string& editor) {
  namespace prompt = vrn::prompt;
  if (kind == "input") {
    return prompt::Input(terminal, {.title = "Varnu hostname", .placeholder = "app.varnu.com"});
  }
  if (kind == "masked") return prompt::Input(terminal, {.title = "API token", .masked = true});
  if (kind == "text") {
    return prompt::Text(terminal, {.title = "Justification for not applicable", .editor = editor});
  }
  if (kind == "select") {
    return prompt::Select(
        terminal, "Select a host",
        {{"Alpha host", "alpha"}, {"Beta host", "beta"}, {"Gamma host", "gamma"}});
  }
  if (kind == "confirm") {
    auto yes = prompt::Confirm(terminal, "Delete risk R1?");
    if (!yes) return vrn::Fail(yes.error());
    return *yes ? "true" : "false";
  }
  return vrn::Fail("unknown prompt kind \"{}\"", kind);
}

}  // namespace

int main(int argc, char** argv) {
  auto streams = vrn::iostreams::IOStreams::System();
  int arg = 1;
  std::string editor;
  for (; arg < argc && std::string_view(argv[arg]).starts_with("--"); ++arg) {
    const std::string_view option = argv[arg];
    if (option == "--plain") {
      streams->ForceNoColor = true;
    } else if (option.starts_with("--editor=")) {
      editor = option.substr(std::string_view("--editor=").size());
    } else {
      break;
    }
  }
  streams->ApplyColorProfile();
  if (arg + 1 != argc) {
    streams->ErrOut() << "usage: prompt_driver [--plain] [--editor=COMMAND] "
                         "input|masked|text|select|confirm\n";
    return 2;
  }

  Terminal terminal(streams->InFd());
  auto answer = Run(terminal, argv[arg], editor);
  if (!answer) {
    streams->ErrOut() << "Error: " << answer.error().message() << '\n';
    return 1;
  }
  streams->Out() << *answer << '\n' << std::flush;
  return 0;
}
