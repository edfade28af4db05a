#include "pkg/cli/json/reindent.h"

#include "pkg/cli/json/scanner.h"

namespace vrn::json {

std::optional<std::string> Reindent(std::string_view text) {
  Scanner scanner(text);
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  size_t depth = 0;
  // A container was just opened: its first line break waits until we know
  // whether anything is inside, so that empty ones stay "{}" and "[]".
  bool opened = false;
  auto new_line = [&] {
    out += '\n';
    out.append(2 * depth, ' ');
  };
  for (;;) {
    Token token = scanner.Next();
    switch (token.kind) {
      case TokenKind::kInvalid: return std::nullopt;
      case TokenKind::kEnd: return out;
      case TokenKind::kEndObject:
      case TokenKind::kEndArray:
        --depth;
        if (!opened) new_line();
        opened = false;
        out += token.text;
        continue;
      case TokenKind::kComma:
        out += ',';
        new_line();
        continue;
      case TokenKind::kColon: out += ": "; continue;
      default: break;
    }
    if (opened) new_line();
    out += token.text;
    opened = token.kind == TokenKind::kBeginObject || token.kind == TokenKind::kBeginArray;
    if (opened) ++depth;
  }
}

}  // namespace vrn::json
