#pragma once

// A GitHub-flavoured Markdown table, for pasting a report into a review
// document: a header row, the delimiter row and one row per record.

#include <string>
#include <string_view>
#include <vector>

namespace vrn::cmd::report {

// One cell's text as a table cell holds it: "|" escaped as "\|" (which
// would end the cell), a backslash before it doubled so that it stays a
// backslash, and each line break ("\r\n", "\n" or "\r") as "<br>", since a
// row is one line.
std::string MarkdownCell(std::string_view text);

// The table, each line ended by a line break. Rows shorter than the header
// get empty cells. With `visible` (the table goes to a terminal) the other
// control characters of a cell are shown as every human form shows them
// (text::Visible); in a file they stay as the platform sent them.
std::string MarkdownTable(const std::vector<std::string>& headers,
                          const std::vector<std::vector<std::string>>& rows, bool visible = false);

}  // namespace vrn::cmd::report
