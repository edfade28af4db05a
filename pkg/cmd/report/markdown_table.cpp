#include "pkg/cmd/report/markdown_table.h"

#include "pkg/cli/text/visible.h"

namespace vrn::cmd::report {
namespace {

void AppendRow(std::string& out, const std::vector<std::string>& cells, size_t columns, bool visible) {
  out += "|";
  for (size_t i = 0; i < columns; ++i) {
    out += " ";
    if (i < cells.size()) out += visible ? text::Visible(MarkdownCell(cells[i])) : MarkdownCell(cells[i]);
    out += " |";
  }
  out += "\n";
}

}  // namespace

std::string MarkdownCell(std::string_view text) {
  std::string cell;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      cell += "<br>";
    } else if (c == '|') {
      cell += "\\|";
    } else if (c == '\\') {
      // "\|" in the text would read as an escaped bar: the backslash is
      // escaped itself, and so is every other one, which reads the same.
      cell += "\\\\";
    } else {
      cell += c;
    }
  }
  return cell;
}

std::string MarkdownTable(const std::vector<std::string>& headers,
                          const std::vector<std::vector<std::string>>& rows, bool visible) {
  std::string out;
  AppendRow(out, headers, headers.size(), visible);
  out += "|";
  for (size_t i = 0; i < headers.size(); ++i) out += " --- |";
  out += "\n";
  for (const auto& row : rows) AppendRow(out, row, headers.size(), visible);
  return out;
}

}  // namespace vrn::cmd::report
