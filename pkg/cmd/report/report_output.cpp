/*
 * Registers, checks and carries out the output choice of a report. AddReportOutputFlag binds
 * --output and --jq to a shared Output, ValidateReportOutput must run on it before printing, since
 * it also records whether stdout is a terminal for CSV, TSV and Markdown, and PrintReport then
 * picks the form. The table and Markdown forms blank repeated group keys and format values for a
 * reader, while CSV and TSV write the plain values on every row.
 */
#include "pkg/cmd/report/report_output.h"

#include <fmt/format.h>

#include "pkg/cli/json/writer.h"
#include "pkg/cli/style/width.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/format_time.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/separated_values.h"
#include "pkg/cmd/report/markdown_table.h"

namespace vrn::cmd::report {
namespace {

// What a person reads in a cell: blank for a repeated group key.
std::vector<std::string> ShownCells(const ReportTable& table, const ReportRow& row) {
  std::vector<std::string> cells;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const ReportColumn& column = table.columns[c];
    // A row shorter than the columns reads as null from there on. The conditional makes a
    // temporary, which the const reference keeps alive for the rest of the loop body.
    const Json& value = c < row.cells.size() ? row.cells[c] : Json(nullptr);
    if (column.group && !row.first_of_group) {
      cells.emplace_back();
    } else {
      cells.push_back(column.show ? column.show(value) : cmdutil::CellText(value));
    }
  }
  return cells;
}

void PrintTable(cmdutil::Factory& factory, const ReportTable& report) {
  std::vector<std::string> headers;
  for (const auto& column : report.columns) headers.push_back(column.header);
  cmdutil::Table table = cmdutil::NewTable(std::move(headers));
  for (const auto& row : report.rows) table.AddRow(ShownCells(report, row));
  table.MaxWidth(style::TerminalWidth(factory.IOStreams->OutFd()));
  for (size_t c = 0; c < report.columns.size(); ++c) table.MayCut(c, report.columns[c].cut);
  table.Print(factory.IOStreams->Out());
}

// Chooses cells as ShownCells does, except that a string in a column without `show` is taken as it
// is instead of through CellText. `terminal` decides whether MarkdownTable makes control
// characters visible.
std::string Markdown(const ReportTable& report, bool terminal) {
  std::vector<std::string> headers;
  for (const auto& column : report.columns) headers.push_back(column.header);
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : report.rows) {
    // The cells keep their line breaks here: MarkdownCell makes them <br>.
    std::vector<std::string> cells;
    for (size_t c = 0; c < report.columns.size(); ++c) {
      const ReportColumn& column = report.columns[c];
      const Json& value = c < row.cells.size() ? row.cells[c] : Json(nullptr);
      if (column.group && !row.first_of_group) {
        cells.emplace_back();
      } else if (column.show) {
        cells.push_back(column.show(value));
      } else if (value.is_string()) {
        cells.push_back(value.get<std::string>());
      } else {
        cells.push_back(cmdutil::CellText(value));
      }
    }
    rows.push_back(std::move(cells));
  }
  return MarkdownTable(headers, rows, terminal);
}

Status PrintSeparated(cmdutil::Factory& factory, const cmdutil::Output& output, const ReportTable& report) {
  const cmdutil::SeparatedValues rows(output.format == "tsv", output.terminal);
  std::vector<std::string> names;
  for (const auto& column : report.columns) names.push_back(column.name);
  // The text is built in full before any of it is written, so a value that fails to serialize
  // leaves no partial output behind.
  std::string out;
  rows.AppendHeader(out, names);
  for (const auto& row : report.rows) {
    std::vector<std::string> cells;
    // Walks the row's cells, not the columns, so a short row is not filled up here, and
    // first_of_group is not consulted.
    for (const Json& value : row.cells) {
      auto text = json::Write(value);
      if (!text) return Fail(text.error());
      cells.push_back(std::move(*text));
    }
    rows.AppendRow(out, cells);
  }
  factory.IOStreams->Out() << out;
  return {};
}

}  // namespace

std::shared_ptr<cmdutil::Output> AddReportOutputFlag(command::Command& command) {
  // The flags keep pointers to the fields of this object, so the caller must hold on to the
  // returned pointer until the command has run.
  auto output = std::make_shared<cmdutil::Output>();
  command.Flags()
      .String(&output->format, "output", 'o', "", "Output format: json, csv, tsv, markdown, table (default)")
      .completions = {"json", "csv", "tsv", "markdown", "table"};
  command.Flags().String(&output->expression, "jq", 0, "", "Filter JSON output using a jq expression");
  return output;
}

Status ValidateReportOutput(cmdutil::Output& output, iostreams::IOStreams& streams) {
  const std::string& format = output.format;
  // These three forms are settled here and return early; JSON, the table and an unset format go on
  // to the shared ValidateOutputFlag below.
  if (format == "csv" || format == "tsv" || format == "markdown") {
    if (!output.expression.empty()) return Fail("cannot use --jq with --output {}", format);
    output.terminal = streams.IsStdoutTTY();
    streams.Progress().Disable();
    return {};
  }
  // An empty format means the flag was not given, which stands for the table.
  if (!format.empty() && format != "json" && format != "table") {
    return Fail("invalid --output value {}: valid values are json, csv, tsv, markdown, table", text::Quote(format));
  }
  return cmdutil::ValidateOutputFlag(output, streams);
}

Status PrintReport(cmdutil::Factory& factory, const cmdutil::Output& output, const Json& json,
                   const std::vector<ReportTable>& tables) {
  auto& out = factory.IOStreams->Out();
  if (output.IsJSON()) return cmdutil::PrintJSON(out, json, output);
  // The check for no tables guards back(), which is undefined on an empty vector. A table without
  // rows still gets its header row here, not the `empty` text.
  if (output.IsSeparated()) return tables.empty() ? Status{} : PrintSeparated(factory, output, tables.back());
  const bool markdown = output.format == "markdown";
  // JSON, CSV and TSV have returned by now, so the pager starts for the table form alone.
  if (!markdown) factory.IOStreams->StartPager();
  bool first = true;
  for (const ReportTable& table : tables) {
    if (!first) out << "\n";
    first = false;
    // Markdown prints this text too, in place of a table with no rows.
    if (table.rows.empty()) {
      out << table.empty << "\n";
    } else if (markdown) {
      out << Markdown(table, output.terminal);
    } else {
      PrintTable(factory, table);
    }
  }
  return {};
}

// Anything but a string, null included, shows as "-".
std::string TimeOrDash(const Json& value) {
  return value.is_string() ? cmdutil::FormatTime(cmdutil::CellText(value)) : "-";
}

std::string TextOrDash(const Json& value) {
  std::string text = cmdutil::CellText(value);
  return text.empty() ? "-" : text;
}

}  // namespace vrn::cmd::report
