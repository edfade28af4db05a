// Runs one prompt on the terminal and prints its answer on standard output,
// so that tests can drive the prompts in a real terminal:
//
//   prompt_driver [--plain] input|masked|text|select|confirm
//
// --plain turns colour off as --no-color does. A failure prints
// "Error: <message>" on standard error and exits with status 1.

#include <iostream>
#include <string_view>

#include "pkg/cli/prompt/prompt.h"
#include "pkg/cmd/iostreams/iostreams.h"

namespace {

using vrn::Result;
using vrn::prompt::Terminal;

Result<std::string> Run(const Terminal& terminal, std::string_view kind) {
  namespace prompt = vrn::prompt;
  if (kind == "input") {
    return prompt::Input(terminal, {.title = "Varnu hostname", .placeholder = "app.varnu.com"});
  }
  if (kind == "masked") return prompt::Input(terminal, {.title = "API token", .masked = true});
  if (kind == "text") return prompt::Text(terminal, "Justification for not applicable");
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
  if (arg < argc && std::string_view(argv[arg]) == "--plain") {
    streams->ForceNoColor = true;
    ++arg;
  }
  streams->ApplyColorProfile();
  if (arg + 1 != argc) {
    streams->ErrOut() << "usage: prompt_driver [--plain] input|masked|text|select|confirm\n";
    return 2;
  }

  Terminal terminal(*streams);
  auto answer = Run(terminal, argv[arg]);
  if (!answer) {
    streams->ErrOut() << "Error: " << answer.error().message() << '\n';
    return 1;
  }
  streams->Out() << *answer << '\n' << std::flush;
  return 0;
}
