#include "pkg/cmd/cmdutil/built_document.h"

#include <cctype>

namespace vrn::cmdutil {
namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The position just after the "{" of the selection set that `step` opens
// among the selections of the set running from `begin` to its closing
// brace, or npos. Arguments ("(first: $first)") and nested sets are
// stepped over; the fixed documents hold no strings.
size_t FindStep(std::string_view text, size_t begin, std::string_view step) {
  int depth = 0;
  for (size_t at = begin; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '{' || c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '}') {
      if (--depth < 0) return std::string_view::npos;
    } else if (depth == 0 && text.substr(at, step.size()) == step && (at == 0 || !IsNameChar(text[at - 1])) &&
               (at + step.size() == text.size() || !IsNameChar(text[at + step.size()]))) {
      at += step.size();
      while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
      if (at < text.size() && text[at] == '(') {
        for (int parens = 0; at < text.size(); ++at) {
          if (text[at] == '(') ++parens;
          if (text[at] == ')' && --parens == 0) break;
        }
        ++at;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
      }
      if (at < text.size() && text[at] == '{') return at + 1;
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// The position of the "}" that closes the set whose "{" is just before `begin`.
size_t ClosingBrace(std::string_view text, size_t begin) {
  int depth = 0;
  for (size_t at = begin; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && depth-- == 0) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string SelectionText(const RecordShape& shape, size_t indent) {
  std::string text;
  for (const Field& field : shape) {
    text.append(indent, ' ') += field.name;
    if (!field.fields.empty()) {
      text += " {\n" + SelectionText(field.fields, indent + 2);
      text.append(indent, ' ') += "}";
    }
    text += "\n";
  }
  return text;
}

Result<std::string> ReplaceSelection(std::string_view document, const std::vector<std::string>& path,
                                     const RecordShape& shape) {
  size_t begin = document.find('{');
  if (begin == std::string_view::npos) return Fail("no selection set in the document");
  ++begin;
  std::string walked;
  for (const std::string& step : path) {
    walked += (walked.empty() ? "" : "/") + step;
    begin = FindStep(document, begin, step);
    if (begin == std::string_view::npos) return Fail("the document selects no {}", walked);
  }
  const size_t end = ClosingBrace(document, begin);
  if (end == std::string_view::npos) return Fail("unclosed selection set at {}", walked);
  // The closing brace's own line gives the depth: fields go two blanks further in.
  const size_t line = document.rfind('\n', end);
  const size_t indent = line == std::string_view::npos ? 0 : end - line - 1;
  std::string text(document.substr(0, begin));
  text += "\n" + SelectionText(shape, indent + 2);
  text.append(indent, ' ');
  text += document.substr(end);
  return text;
}

}  // namespace vrn::cmdutil
