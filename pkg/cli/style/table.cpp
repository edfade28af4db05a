#include "pkg/cli/style/table.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include "pkg/cli/style/width.h"
#include "pkg/cli/text/visible.h"

namespace vrn::style {
namespace {

// A cell's lines as the terminal would show them. Tabs become four blanks:
// a tab's width depends on where it lands, which would break the frame. A
// line without tabs is a view of the cell; one with tabs is widened into
// `scratch`, valid until the next call with it.
size_t LineCount(std::string_view cell) { return static_cast<size_t>(std::count(cell.begin(), cell.end(), '\n')) + 1; }

std::string_view LineAt(std::string_view cell, size_t index, std::string& scratch) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    start = cell.find('\n', start);
    if (start == std::string_view::npos) return "";
    ++start;
  }
  const size_t end = cell.find('\n', start);
  std::string_view line = cell.substr(start, end == std::string_view::npos ? end : end - start);
  if (line.find('\t') == std::string_view::npos) return line;
  scratch.clear();
  for (char c : line) {
    if (c == '\t') {
      scratch += "    ";
    } else {
      scratch += c;
    }
  }
  return scratch;
}

// The widest line of the cell in terminal cells.
int CellWidth(std::string_view cell, std::string& scratch) {
  int width = 0;
  const size_t lines = LineCount(cell);
  for (size_t i = 0; i < lines; ++i) width = std::max(width, DisplayWidth(LineAt(cell, i, scratch)));
  return width;
}

// A cut column keeps its header and this much of its text while it can,
constexpr int kReadableCells = 5;
// and one character and "…" at the least.
constexpr int kLeastCells = 2;

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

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

Table& Table::MayCut(size_t column, Cut cut) {
  if (cuts_.size() <= column) cuts_.resize(column + 1, Cut::kNever);
  cuts_[column] = cut;
  return *this;
}

void Table::Narrow(std::vector<int>& widths) const {
  const int header_padding = header_style_.padding_left() + header_style_.padding_right();
  const int cell_padding = cell_style_.padding_left() + cell_style_.padding_right();
  // The frame takes one cell left of each column and one at the end.
  int total = static_cast<int>(widths.size()) + 1;
  int least_total = total;
  // How far each column may give while it still reads well, and at the least.
  std::vector<int> readable(widths);
  std::vector<int> least(widths);
  std::string scratch;
  for (size_t c = 0; c < widths.size(); ++c) {
    total += widths[c];
    if (CutOf(c) != Cut::kNever) {
      const int header = c < headers_.size() ? CellWidth(headers_[c], scratch) : 0;
      readable[c] = std::min(widths[c], std::max(header + header_padding, kReadableCells + cell_padding));
      least[c] = std::min(readable[c], kLeastCells + std::max(header_padding, cell_padding));
    }
    least_total += least[c];
  }
  // Cutting cannot help a table that overflows anyway; it would only lose text.
  if (least_total > max_width_) return;

  // One cell at a time from the widest of the columns that `cuts` lets
  // give, until the table fits or none is above its floor.
  auto give = [&](const std::vector<int>& floors, std::initializer_list<Cut> cuts) {
    while (total > max_width_) {
      size_t widest = widths.size();
      for (size_t c = 0; c < widths.size(); ++c) {
        if (std::find(cuts.begin(), cuts.end(), CutOf(c)) == cuts.end() || widths[c] <= floors[c]) continue;
        if (widest == widths.size() || widths[c] > widths[widest]) widest = c;
      }
      if (widest == widths.size()) return;
      --widths[widest];
      --total;
    }
  };
  give(readable, {Cut::kFreeText});
  give(readable, {Cut::kEnumeration});
  give(least, {Cut::kFreeText, Cut::kEnumeration});
}

void Table::AddRow(std::vector<std::string> cells) {
  row_starts_.push_back(cells_.size());
  for (const std::string& cell : cells) {
    // Cells come from the platform; none may drive the terminal.
    const std::string visible = text::HasControls(cell) ? text::Visible(cell) : std::string();
    const std::string_view text = visible.empty() ? std::string_view(cell) : visible;
    cells_.push_back({text_.size(), text.size()});
    text_ += text;
  }
}

void Table::TruncateRows(size_t count) {
  if (count >= row_starts_.size()) return;
  cells_.resize(row_starts_[count]);
  text_.resize(cells_.empty() ? 0 : cells_.back().offset + cells_.back().size);
  row_starts_.resize(count);
}

std::string_view Table::Cell(size_t row, size_t column) const {
  const size_t first = row_starts_[row];
  const size_t end = row + 1 < row_starts_.size() ? row_starts_[row + 1] : cells_.size();
  if (first + column >= end) return "";
  const CellSpan& span = cells_[first + column];
  return std::string_view(text_).substr(span.offset, span.size);
}

std::string Table::Render() const {
  std::string out;
  Lay([&](std::string_view line) {
    if (!out.empty()) out += '\n';
    out += line;
  });
  return out;
}

void Table::Write(std::ostream& out) const {
  bool first = true;
  Lay([&](std::string_view line) {
    if (!first) out << '\n';
    first = false;
    out << line;
  });
}

void Table::Lay(const std::function<void(std::string_view)>& emit) const {
  size_t columns = headers_.size();
  for (size_t r = 0; r < row_starts_.size(); ++r) {
    const size_t end = r + 1 < row_starts_.size() ? row_starts_[r + 1] : cells_.size();
    columns = std::max(columns, end - row_starts_[r]);
  }
  if (columns == 0) return;
  // Row 0 is the header's when there is one; cells are read where they are
  // kept, line by line, so that a long table is laid out without a copy.
  const size_t header_rows = headers_.empty() ? 0 : 1;
  const size_t rows = header_rows + row_starts_.size();
  auto cell = [&](size_t r, size_t c) -> std::string_view {
    if (r < header_rows) return c < headers_.size() ? std::string_view(headers_[c]) : "";
    return Cell(r - header_rows, c);
  };
  auto style = [&](size_t r) -> const Style& { return r < header_rows ? header_style_ : cell_style_; };

  // Each column's width between its borders, padding included.
  std::string scratch;
  std::vector<int> widths(columns, 0);
  for (size_t r = 0; r < rows; ++r) {
    const int padding = style(r).padding_left() + style(r).padding_right();
    for (size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], CellWidth(cell(r, c), scratch) + padding);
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
  std::vector<Style> sized;  // each column's style at its width, for the header and for data
  for (size_t c = 0; c < columns; ++c) sized.push_back(header_style_.Width(widths[c]));
  for (size_t c = 0; c < columns; ++c) sized.push_back(cell_style_.Width(widths[c]));

  emit(rule("┌", "┬", "┐"));
  std::string line;
  for (size_t r = 0; r < rows; ++r) {
    size_t height = 1;
    for (size_t c = 0; c < columns; ++c) height = std::max(height, LineCount(cell(r, c)));
    for (size_t i = 0; i < height; ++i) {
      line = bar;
      for (size_t c = 0; c < columns; ++c) {
        std::string_view text = LineAt(cell(r, c), i, scratch);
        std::string cut;
        if (widths[c] < natural[c]) {
          cut = Truncate(text, widths[c] - style(r).padding_left() - style(r).padding_right());
          text = cut;
        }
        sized[(r < header_rows ? 0 : columns) + c].AppendRendered(line, text);
        line += bar;
      }
      emit(line);
    }
    if (r == 0 && header_rows == 1) emit(rule("├", "┼", "┤"));
  }
  emit(rule("└", "┴", "┘"));
}

}  // namespace vrn::style
