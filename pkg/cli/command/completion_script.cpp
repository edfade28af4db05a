#include "pkg/cli/command/completion_script.h"

#include <cctype>

namespace vrn::command {

Result<std::string> CompletionScript(std::string_view shell, std::string_view program) {
  if (shell == "bash") return BashCompletionScript(program);
  if (shell == "zsh") return ZshCompletionScript(program);
  if (shell == "fish") return FishCompletionScript(program);
  if (shell == "powershell") return PowerShellCompletionScript(program);
  return Fail("unsupported shell: {}", shell);
}

namespace internal {

std::string FillTemplate(std::string_view text, std::string_view program) {
  std::string ident;
  for (char c : program) ident += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with("@PROGRAM@")) {
      out += program;
      i += 9;
    } else if (text.substr(i).starts_with("@IDENT@")) {
      out += ident;
      i += 7;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace internal
}  // namespace vrn::command
