#include "pkg/cli/style/table.h"

#include <algorithm>
#include <deque>

#include "pkg/cli/style/width.h"
#include "pkg/cli/text/visible.h"

namespace vrn::style {
namespace {

// A cell's lines as the terminal would show them, as views of the cell's
// text. Tabs become four blanks: a tab's width depends on where it lands,
// which would break the frame; a line with tabs is widened into `widened`,
// which holds it for as long as the views are used.
std::vector<std::string_view> CellLines(std::string_view cell, std::deque<std::string>& widened) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = cell.find('\n', start);
    std::string_view line = cell.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.find('\t') == std::string_view::npos) {
      lines.push_back(line);
    } else {
      std::string& wide = widened.emplace_back();
      for (char c : line) {
        if (c == '\t') {
          wide += "    ";
        } else {
          wide += c;
        }
      }
      lines.push_back(wide);
    }
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// A cut column keeps at least this much of its text.
constexpr int kMinCutCells = 5;

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

struct Row {
  std::vector<std::vector<std::string_view>> cells;  // per column, the cell's lines
  const Style* style;
  size_t height = 1;
};

}  // namespace

Table& Table::BorderStyle(Style style) {
  border_style_ = style;
  return *this;
}

Table& Table::HeaderStyle(Style style) {
  header_style_ = style;
  return *this;
}

Table& Table::CellStyle(Style style) {
  cell_style_ = style;
  return *this;
}

Table& Table::MaxWidth(int cells) {
  max_width_ = std::max(cells, 0);
  return *this;
}

Table& Table::MayCut(size_t column) {
  if (may_cut_.size() <= column) may_cut_.resize(column + 1);
  may_cut_[column] = true;
  return *this;
}

void Table::AddRow(std::vector<std::string> cells) {
  // Cells come from the platform; none may drive the terminal.
  for (std::string& cell : cells) {
    if (text::HasControls(cell)) cell = text::Visible(cell);
  }
  rows_.push_back(std::move(cells));
}

void Table::Narrow(std::vector<int>& widths) const {
  // The frame takes one cell left of each column and one at the end.
  int total = static_cast<int>(widths.size()) + 1;
  int fixed = total;
  std::vector<int> floors(widths.size());
  const int header_padding = header_style_.padding_left() + header_style_.padding_right();
  const int cell_padding = cell_style_.padding_left() + cell_style_.padding_right();
  for (size_t c = 0; c < widths.size(); ++c) {
    total += widths[c];
    const bool may_cut = c < may_cut_.size() && may_cut_[c];
    if (!may_cut) {
      fixed += widths[c];
      floors[c] = widths[c];
      continue;
    }
    int header = 0;
    if (c < headers_.size()) {
      std::deque<std::string> widened;
      for (std::string_view line : CellLines(headers_[c], widened)) {
        header = std::max(header, DisplayWidth(line));
      }
    }
    floors[c] = std::min(widths[c], std::max(header + header_padding, kMinCutCells + cell_padding));
  }
  // Cutting cannot help a table that overflows anyway; it would only lose text.
  if (fixed > max_width_) return;
  while (total > max_width_) {
    size_t widest = widths.size();
    for (size_t c = 0; c < widths.size(); ++c) {
      if (widths[c] <= floors[c]) continue;
      if (widest == widths.size() || widths[c] > widths[widest]) widest = c;
    }
    if (widest == widths.size()) return;
    --widths[widest];
    --total;
  }
}

std::string Table::Render() const {
  size_t columns = headers_.size();
  for (const auto& row : rows_) columns = std::max(columns, row.size());
  if (columns == 0) return "";

  std::vector<Row> rows;
  rows.reserve(rows_.size() + 1);
  std::deque<std::string> widened;
  auto add = [&](const std::vector<std::string>& cells, const Style& style) {
    Row& row = rows.emplace_back();
    row.style = &style;
    row.cells.resize(columns);
    for (size_t c = 0; c < columns; ++c) {
      row.cells[c] = c < cells.size() ? CellLines(cells[c], widened) : std::vector<std::string_view>{""};
      row.height = std::max(row.height, row.cells[c].size());
    }
  };
  if (!headers_.empty()) add(headers_, header_style_);
  for (const auto& cells : rows_) add(cells, cell_style_);

  // Each column's width between its borders, padding included.
  std::vector<int> widths(columns, 0);
  for (const Row& row : rows) {
    const int padding = row.style->padding_left() + row.style->padding_right();
    for (size_t c = 0; c < columns; ++c) {
      for (std::string_view line : row.cells[c]) {
        widths[c] = std::max(widths[c], DisplayWidth(line) + padding);
      }
    }
  }

  const std::vector<int> natural = widths;
  if (max_width_ > 0) Narrow(widths);

  auto rule = [&](std::string_view left, std::string_view middle, std::string_view right) {
    std::string line(left);
    for (size_t c = 0; c < columns; ++c) {
      if (c > 0) line += middle;
      line += Repeat("─", widths[c]);
    }
    line += right;
    return border_style_.Render(line);
  };
  const std::string bar = border_style_.Render("│");

  // Written line by line into one text: a long table is not copied again.
  std::string out = rule("┌", "┬", "┐");
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    for (size_t i = 0; i < row.height; ++i) {
      out += '\n';
      out += bar;
      for (size_t c = 0; c < columns; ++c) {
        const auto& cell = row.cells[c];
        std::string_view text = i < cell.size() ? cell[i] : "";
        std::string cut;
        if (widths[c] < natural[c]) {
          cut = Truncate(text, widths[c] - row.style->padding_left() - row.style->padding_right());
          text = cut;
        }
        row.style->Width(widths[c]).AppendRendered(out, text);
        out += bar;
      }
    }
    if (r == 0 && !headers_.empty()) out += '\n' + rule("├", "┼", "┤");
  }
  out += '\n' + rule("└", "┴", "┘");
  return out;
}

}  // namespace vrn::style
