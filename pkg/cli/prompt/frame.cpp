#include "pkg/cli/prompt/frame.h"

#include <algorithm>

#include <fmt/format.h>

#include "pkg/cli/style/width.h"

namespace vrn::prompt {
namespace {

// The width on screen: escape sequences take no cells.
int VisibleWidth(std::string_view line) {
  std::string visible;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      i += 2;
      while (i < line.size() && !(line[i] >= 0x40 && line[i] <= 0x7e)) ++i;
      continue;
    }
    visible += line[i];
  }
  return style::DisplayWidth(visible);
}

// Rows a line takes; a line that exactly fills its last row leaves the
// cursor on that row, so it takes no extra one.
int RowsOf(int width, int columns) { return std::max(1, (width + columns - 1) / columns); }

std::string Up(int rows) { return rows > 0 ? fmt::format("\x1b[{}A", rows) : ""; }

}  // namespace

std::string Frame::Draw(const std::vector<std::string>& lines, size_t cursor_line,
                        int cursor_column, int terminal_columns) {
  const int columns = std::max(terminal_columns, 1);
  std::string out = Clear();
  int row = 0;  // the first row of the line being written
  int cursor_row = 0;
  int cursor_cell = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
    const int rows = RowsOf(VisibleWidth(lines[i]), columns);
    if (i == cursor_line) {
      const int within = std::min(std::max(cursor_column, 0) / columns, rows - 1);
      cursor_row = row + within;
      cursor_cell = std::max(cursor_column, 0) - within * columns;
    }
    row += rows;
  }
  // The cursor is on the last row now; move it where it belongs.
  out += Up(row - 1 - cursor_row);
  out += '\r';
  if (cursor_cell > 0) out += fmt::format("\x1b[{}C", cursor_cell);
  cursor_row_ = cursor_row;
  return out;
}

std::string Frame::Clear() {
  std::string out = Up(cursor_row_) + "\r\x1b[J";
  cursor_row_ = 0;
  return out;
}

}  // namespace vrn::prompt
