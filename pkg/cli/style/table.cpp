#include "pkg/cli/style/table.h"

#include <algorithm>

#include "pkg/cli/style/width.h"
#include "pkg/cli/text/visible.h"

namespace vrn::style {
namespace {

// A cell's lines as the terminal would show them. Tabs become four blanks:
// a tab's width depends on where it lands, which would break the frame.
std::vector<std::string> CellLines(std::string_view cell) {
  std::vector<std::string> lines(1);
  for (char c : cell) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\t') {
      lines.back() += "    ";
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// A cut column keeps at least this much of its text.
constexpr int kMinCutCells = 5;

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

struct Row {
  std::vector<std::vector<std::string>> cells;  // per column, the cell's lines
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
      for (const std::string& line : CellLines(headers_[c])) {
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
  auto add = [&](const std::vector<std::string>& cells, const Style& style) {
    Row row{std::vector<std::vector<std::string>>(columns, {""}), &style};
    for (size_t c = 0; c < cells.size(); ++c) {
      row.cells[c] = CellLines(cells[c]);
      row.height = std::max(row.height, row.cells[c].size());
    }
    rows.push_back(std::move(row));
  };
  if (!headers_.empty()) add(headers_, header_style_);
  for (const auto& cells : rows_) add(cells, cell_style_);

  // Each column's width between its borders, padding included.
  std::vector<int> widths(columns, 0);
  for (const Row& row : rows) {
    const int padding = row.style->padding_left() + row.style->padding_right();
    for (size_t c = 0; c < columns; ++c) {
      for (const std::string& line : row.cells[c]) {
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

  std::vector<std::string> lines;
  lines.push_back(rule("┌", "┬", "┐"));
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    for (size_t i = 0; i < row.height; ++i) {
      std::string line = bar;
      for (size_t c = 0; c < columns; ++c) {
        const auto& cell = row.cells[c];
        std::string_view text = i < cell.size() ? std::string_view(cell[i]) : "";
        std::string cut;
        if (widths[c] < natural[c]) {
          cut = Truncate(text, widths[c] - row.style->padding_left() - row.style->padding_right());
          text = cut;
        }
        line += row.style->Width(widths[c]).Render(text);
        line += bar;
      }
      lines.push_back(std::move(line));
    }
    if (r == 0 && !headers_.empty()) lines.push_back(rule("├", "┼", "┤"));
  }
  lines.push_back(rule("└", "┴", "┘"));

  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace vrn::style
