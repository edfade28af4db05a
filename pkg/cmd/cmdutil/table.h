#pragma once

// The bordered table that list commands print their records in.

#include <iosfwd>
#include <string>
#include <vector>

#include "pkg/cli/style/table.h"

namespace vrn::cmdutil {

// How a column gives way to fit the terminal: kNever (IDs, numbers, dates),
// kFreeText (cut first), kEnumeration (cut after the free text).
using Cut = style::Cut;

class Table {
 public:
  explicit Table(std::vector<std::string> headers);

  // One record's cells, in header order.
  void AddRow(std::vector<std::string> cells);
  size_t RowCount() const { return table_.RowCount(); }
  // Keeps the first `count` rows only.
  void TruncateRows(size_t count) { table_.TruncateRows(count); }

  // Fits the table to `cells` (0: its natural width) by cutting the columns
  // let through MayCut, as style::Table::MaxWidth tells.
  Table& MaxWidth(int cells) {
    table_.MaxWidth(cells);
    return *this;
  }
  Table& MayCut(size_t column, Cut cut) {
    table_.MayCut(column, cut);
    return *this;
  }

  // The table without a final line break.
  std::string Render() const;
  // The table followed by a line break, as list output ends.
  void Print(std::ostream& out) const;

 private:
  style::Table table_;
};

// A table with the given headers: light border in palette colour 238, bold
// headers, one blank inside each cell edge, data rows plain.
Table NewTable(std::vector<std::string> headers);

}  // namespace vrn::cmdutil
