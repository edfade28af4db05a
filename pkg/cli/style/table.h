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

// How a column gives way to fit a table to a width.
enum class Cut {
  kNever,        // IDs, numbers, dates: shown whole, always
  kFreeText,     // names, descriptions: cut first
  kEnumeration,  // kinds, statuses: cut once the free text is as short as it reads
};

class Table {
 public:
  explicit Table(std::vector<std::string> headers) : headers_(std::move(headers)) {}

  Table& BorderStyle(Style style);
  Table& HeaderStyle(Style style);
  Table& CellStyle(Style style);

  // The widest the table may be in cells, frame included; 0 (the default)
  // lets it take its natural width. A wider table takes cells, one at a
  // time from the widest column that may still give, in three rounds until
  // it fits: the free-text columns down to their header or 5 cells of text,
  // whichever is wider; then the enumeration columns down to the same; then
  // both down to one character and "…". Lines of a cut cell, header
  // included, end in "…". A table that would not fit even then is left
  // whole: cutting would only lose text.
  Table& MaxWidth(int cells);
  // How the column (counted from 0) may be cut to fit MaxWidth; none may by
  // default.
  Table& MayCut(size_t column, Cut cut);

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
  Cut CutOf(size_t column) const { return column < cuts_.size() ? cuts_[column] : Cut::kNever; }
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
  std::vector<Cut> cuts_;
};

}  // namespace vrn::style
