#pragma once

// CSV and TSV output of records: the columns are dotted field paths
// ("id", "owner.fullName"), the first row names them, and each record is
// one row made of the JSON text of its fields, as the record decoder gives
// a table's cells. Text is written as received but for one guard: a text
// beginning with "=", "+", "-", "@", tab or carriage return gets a leading
// "'", so that a spreadsheet does not run it as a formula. Null is an empty
// cell, numbers and booleans are as JSON writes them, a list is its
// compact JSON text.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// The names a column can be given for a shape, in declared order: each
// field, and after a nested record its own fields by their paths
// ("owner", "owner.id", "owner.fullName").
std::vector<std::string> FieldNames(const RecordShape& shape);

// The names of a comma-separated list, blanks around each dropped; an
// empty text is one empty name.
std::vector<std::string_view> SplitFieldNames(std::string_view names);

// `unknown field "x" for --fields` and the shape's FieldNames, one a line:
// the refusal of a name that --fields or --json (`flag`) does not know; for
// an empty name, `--fields needs one or more fields, comma-separated`.
Error UnknownFieldError(const RecordShape& shape, std::string_view name, std::string_view flag);

// The columns of a comma-separated list of names ("id,owner.fullName",
// blanks around a name ignored): a nested record named whole stands for
// each of its fields. A name that
// is none of FieldNames fails, naming it and listing those, one a line.
Result<std::vector<std::string>> SelectColumns(const RecordShape& shape, std::string_view names);

// The JSON text of each column's value in a decoded record ("null" for
// what the record does not hold), as the record decoder gives a list's.
Result<std::vector<std::string>> ColumnCells(const Json& record, const std::vector<std::string>& columns);

class SeparatedValues {
 public:
  // `tsv` for tab-separated values, else CSV. At a terminal text is shown
  // as every human form shows it (text::Visible) before it is written.
  SeparatedValues(bool tsv, bool terminal) : tsv_(tsv), terminal_(terminal) {}

  // The first row: the column names.
  void AppendHeader(std::string& out, const std::vector<std::string>& columns) const;
  // One record's row from the JSON text of its cells.
  void AppendRow(std::string& out, const std::vector<std::string>& cells) const;

 private:
  void AppendField(std::string& out, std::string_view field) const;
  void AppendEnd(std::string& out) const { out += tsv_ ? "\n" : "\r\n"; }

  bool tsv_;
  bool terminal_;
};

}  // namespace vrn::cmdutil
