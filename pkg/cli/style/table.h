#pragma once

// A table framed with light box-drawing lines: the outer frame, one line
// under the header and a line between every two columns, none between data
// rows. Each column is as wide as its widest cell in terminal cells, plus the
// cell style's padding. The table keeps its natural width; it is never cut
// to fit the terminal.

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

  // Cells in header order. A row shorter than the widest row gets empty
  // cells; a cell with line breaks makes its row that many lines high.
  // Other control characters are shown visibly (text::Visible).
  void AddRow(std::vector<std::string> cells);

  // The table's lines joined by line breaks, without a final one.
  std::string Render() const;

 private:
  std::vector<std::string> headers_;
  std::vector<std::vector<std::string>> rows_;
  Style border_style_;
  Style header_style_;
  Style cell_style_;
};

}  // namespace vrn::style
