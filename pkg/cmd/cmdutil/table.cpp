#include "pkg/cmd/cmdutil/table.h"

#include <ostream>

namespace vrn::cmdutil {

Table::Table(std::vector<std::string> headers) : table_(std::move(headers)) {
  const style::Style cell = style::Style().Padding(1, 1);
  table_.BorderStyle(style::Style().Foreground(238)).HeaderStyle(cell.Bold()).CellStyle(cell);
}

void Table::AddRow(std::vector<std::string> cells) { table_.AddRow(std::move(cells)); }

std::string Table::Render() const { return table_.Render(); }

void Table::Print(std::ostream& out) const {
  table_.Write(out);
  out << '\n';
}

Table NewTable(std::vector<std::string> headers) { return Table(std::move(headers)); }

}  // namespace vrn::cmdutil
