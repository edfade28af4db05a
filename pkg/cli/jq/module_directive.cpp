#include "pkg/cli/jq/module_directive.h"

#include <algorithm>

namespace vrn::jq {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipComment(std::string_view program, size_t i) {
  while (i < program.size() && program[i] != '\n') ++i;
  return i;
}

size_t SkipBlanksAndComments(std::string_view program, size_t i) {
  while (i < program.size()) {
    const char c = program[i];
    if (c == '#') {
      i = SkipComment(program, i);
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

// The keyword as a whole word at i: not the start of a longer name, nor of
// a module-qualified one ("import::f").
bool KeywordAt(std::string_view program, size_t i, std::string_view keyword) {
  if (program.substr(i, keyword.size()) != keyword) return false;
  const size_t end = i + keyword.size();
  return end == program.size() || !(IsNameCharacter(program[end]) || program.substr(end, 2) == "::");
}

// Past the ";" that ends a module directive. Its metadata must be a
// constant, so strings in it hold no interpolation; a ";" inside a string or
// a comment does not end it.
size_t SkipModuleDirective(std::string_view program, size_t i) {
  while (i < program.size()) {
    const char c = program[i++];
    if (c == ';') break;
    if (c == '#') {
      i = SkipComment(program, i);
    } else if (c == '"') {
      while (i < program.size() && program[i] != '"') i += program[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, program.size());
    }
  }
  return i;
}

}  // namespace

std::optional<std::string_view> ModuleDirective(std::string_view program) {
  size_t i = SkipBlanksAndComments(program, 0);
  if (KeywordAt(program, i, "module")) i = SkipBlanksAndComments(program, SkipModuleDirective(program, i));
  for (std::string_view directive : {"import", "include"}) {
    if (KeywordAt(program, i, directive)) return directive;
  }
  return std::nullopt;
}

}  // namespace vrn::jq
