#pragma once

// How a report prints: a bordered table at a terminal, or with -o markdown
// a Markdown table to paste into a review document, or CSV or TSV rows, or
// with -o json (and --jq) the report's JSON document, which holds the same
// figures and the records behind them.

#include <memory>
#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/table.h"

namespace vrn::cmd::report {

using cmdutil::Json;

struct ReportColumn {
  std::string header;  // of the table and the Markdown table: "DUE DATE"
  std::string name;    // of the CSV and TSV header row: "dueDate"
  // What a person reads of the value (a time formatted, "-" for none);
  // null shows CellText. CSV and TSV get the value itself.
  std::string (*show)(const Json& value) = nullptr;
  cmdutil::Cut cut = cmdutil::Cut::kNever;
  // A group's key or count: in the table and the Markdown table it is shown
  // on the group's first row only, so that the groups stand out; CSV and
  // TSV repeat it on every row, for a spreadsheet to filter on.
  bool group = false;
};

struct ReportRow {
  std::vector<Json> cells = {};  // one per column: text, a number or null
  bool first_of_group = true;
};

struct ReportTable {
  std::vector<ReportColumn> columns = {};
  std::vector<ReportRow> rows = {};
  std::string empty = {};  // shown instead of a table without rows: "No findings found."
};

// --output/-o (json, csv, tsv, markdown or table) and --jq.
std::shared_ptr<cmdutil::Output> AddReportOutputFlag(command::Command& command);

// Checks both flags as the lists do; a filter goes with JSON only.
Status ValidateReportOutput(cmdutil::Output& output, iostreams::IOStreams& streams);

// Prints `json` for -o json, else the tables in the chosen form, one after
// another with an empty line between them (CSV and TSV print the last one
// only: the detail rows, from which the others are counted).
Status PrintReport(cmdutil::Factory& factory, const cmdutil::Output& output, const Json& json,
                   const std::vector<ReportTable>& tables);

// Cells as the tables show them.
std::string TimeOrDash(const Json& value);  // FormatTime of a time, "-" for null
std::string TextOrDash(const Json& value);  // "-" for null or empty

}  // namespace vrn::cmd::report
