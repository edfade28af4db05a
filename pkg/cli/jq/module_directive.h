#pragma once

// Whether a jq program loads modules. libjq looks modules up in the folders
// of its library path, which a program that only filters an answer has no
// business reading (and which, unset, makes libjq abort on an assertion),
// so such a program is refused before it is compiled.

#include <optional>
#include <string_view>

namespace vrn::jq {

// "import" or "include" when the program holds that directive. jq's grammar
// allows them only at the very start, after blanks, comments and an
// optional "module {...};" directive; anywhere else the words are object
// keys or syntax errors, and the program is left for libjq to judge.
std::optional<std::string_view> ModuleDirective(std::string_view program);

}  // namespace vrn::jq
