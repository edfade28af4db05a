#pragma once

// A table framed with light box-drawing lines: the outer frame, one line
// under the header and a line between every two columns, none between data
// rows. Each column is as wide as its widest cell in terminal cells, plus the
// cell style's padding, unless the table is given a width to fit (MaxWidth).

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/style/style.h"

namespace vrn::style {

class Table {
 public:
  explicit Table(std::vector<std::string> headers) : headers_(std::move(headers)) {}

  Table& BorderStyle(Style style);
  Table& HeaderStyle(Style style);
  Table& CellStyle(Style style);

  // The widest the table may be in cells, frame included; 0 (the default)
  // lets it take its natural width. A wider table takes cells from the
  // columns that may be cut, one at a time from the widest, until it fits
  // or each is down to its header or 5 cells of text, whichever is wider.
  // Lines of a cut cell end in "…". When the columns that may not be cut
  // are already too wide on their own, nothing is cut.
  Table& MaxWidth(int cells);
  // Lets the column (counted from 0) be cut to fit MaxWidth. Columns of IDs,
  // numbers and dates should stay whole, so none may be cut by default.
  Table& MayCut(size_t column);

  // Cells in header order. A row shorter than the widest row gets empty
  // cells; a cell with line breaks makes its row that many lines high.
  // Other control characters are shown visibly (text::Visible).
  void AddRow(std::vector<std::string> cells);
  size_t RowCount() const { return row_starts_.size(); }
  // Keeps the first `count` rows only.
  void TruncateRows(size_t count);

  // The table's lines joined by line breaks, without a final one.
  std::string Render() const;
  // The same text, written as it is laid out.
  void Write(std::ostream& out) const;

 private:
  // Takes cells from the columns that may be cut until the table fits.
  void Narrow(std::vector<int>& widths) const;
  // Hands out the table's lines in order.
  void Lay(const std::function<void(std::string_view)>& emit) const;
  std::string_view Cell(size_t row, size_t column) const;

  std::vector<std::string> headers_;
  // The rows' cells, one text after another, and where each cell and row
  // starts: a long table is not a million small strings.
  struct CellSpan {
    size_t offset;
    size_t size;
  };
  std::string text_;
  std::vector<CellSpan> cells_;
  std::vector<size_t> row_starts_;  // the index in cells_ of each row's first cell
  Style border_style_;
  Style header_style_;
  Style cell_style_;
  int max_width_ = 0;
  std::vector<bool> may_cut_;
};

}  // namespace vrn::style
