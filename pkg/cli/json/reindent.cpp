#include "pkg/cli/json/reindent.h"

#include <ostream>
#include <string>

#include "pkg/cli/json/scanner.h"

namespace vrn::json {
namespace {

Status Check(std::string_view text) {
  Scanner scanner(text);
  for (;;) {
    TokenKind kind = scanner.Next().kind;
    if (kind == TokenKind::kEnd) return {};
    if (kind == TokenKind::kInvalid) {
      return Fail(Error(scanner.error(), scanner.too_deep() ? std::string(kTooDeep) : ""));
    }
  }
}

}  // namespace

Status Reindent(std::string_view text, std::ostream& out) {
  if (Status valid = Check(text); !valid) return valid;
  // The scanner bounds the depth, so every line's indentation is a prefix.
  static const std::string kBlanks(2 * kMaxDepth, ' ');
  Scanner scanner(text);
  size_t depth = 0;
  // A container was just opened: its first line break waits until we know
  // whether anything is inside, so that empty ones stay "{}" and "[]".
  bool opened = false;
  auto new_line = [&] {
    out.put('\n');
    out.write(kBlanks.data(), static_cast<std::streamsize>(2 * depth));
  };
  for (;;) {
    Token token = scanner.Next();
    switch (token.kind) {
      case TokenKind::kInvalid:
      case TokenKind::kEnd: return {};
      case TokenKind::kEndObject:
      case TokenKind::kEndArray:
        --depth;
        if (!opened) new_line();
        opened = false;
        out << token.text;
        continue;
      case TokenKind::kComma:
        out.put(',');
        new_line();
        continue;
      case TokenKind::kColon: out << ": "; continue;
      default: break;
    }
    if (opened) new_line();
    out << token.text;
    opened = token.kind == TokenKind::kBeginObject || token.kind == TokenKind::kBeginArray;
    if (opened) ++depth;
  }
}

}  // namespace vrn::json
