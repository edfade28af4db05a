#include "pkg/cli/prompt/edit.h"

#include "pkg/cli/text/grapheme.h"

namespace vrn::prompt {
namespace {

size_t CurrentLineStart(const std::string& text) {
  const size_t newline = text.rfind('\n');
  return newline == std::string::npos ? 0 : newline + 1;
}

}  // namespace

void Edit(std::string& text, const Key& key) {
  switch (key.type) {
    case KeyType::kCharacter:
      text += key.text;
      break;
    case KeyType::kBackspace: {
      const auto characters = text::Graphemes(text);
      if (!characters.empty()) text.resize(text.size() - characters.back().size());
      break;
    }
    case KeyType::kCtrlU:
      text.resize(CurrentLineStart(text));
      break;
    case KeyType::kCtrlW: {
      const size_t line_start = CurrentLineStart(text);
      size_t end = text.size();
      while (end > line_start && text[end - 1] == ' ') --end;
      while (end > line_start && text[end - 1] != ' ') --end;
      text.resize(end);
      break;
    }
    default:
      break;
  }
}

}  // namespace vrn::prompt
