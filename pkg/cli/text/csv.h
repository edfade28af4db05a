#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::text {

// Splits one CSV record: fields separated by commas, a field may be quoted
// with double quotes (a doubled quote inside stands for one), blanks are kept.
// The empty text has no field at all.
Result<std::vector<std::string>> SplitCsv(std::string_view record);

// Appends one field as RFC 4180 writes it: quoted when it holds a comma, a
// double quote, a carriage return or a line feed, a quote inside doubled.
void AppendCsvField(std::string& out, std::string_view field);

// Appends one field of tab-separated values, where a record is one line:
// tab, line feed, carriage return and backslash are written as "\t",
// "\n", "\r" and "\\".
void AppendTsvField(std::string& out, std::string_view field);

}  // namespace vrn::text
