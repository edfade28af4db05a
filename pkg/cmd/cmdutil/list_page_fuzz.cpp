// libFuzzer target of the list-page reader (built by scripts/fuzz.sh).
//
// The input is the answers to a list's page requests, one after another,
// separated by NUL bytes (a NUL is never part of a JSON text); once they are
// used up the last one is given again, as a server that does not move on
// would. Each list of the program below reads them, once into the JSON text
// of `-o json`, once into table rows and once into CSV and TSV rows of
// every field, through the paging loop the commands use. Nothing may crash
// or throw (nothing is caught here), and:
// - all forms end alike: the same records, or the same error;
// - an answer that is not JSON never makes a list;
// - the JSON text is JSON, laid out exactly as PrintJSON lays out the same
//   value, with as many records as counted, each of its declared shape;
// - the table is the one made of the records of the JSON text, each cell
//   as the column shows the member's value; cut to a narrow terminal, it
//   still renders;
// - the CSV text is the one made of the records of the JSON text; the TSV
//   text is one line a record and the header, each with one cell a column.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/paginate.h"
#include "pkg/cli/json/scanner.h"
#include "pkg/cli/json/structure_mutator_for_fuzz.h"
#include "pkg/cli/style/profile.h"
#include "pkg/cmd/cmdutil/list_page.h"
#include "pkg/cmd/cmdutil/record_checks_for_fuzz.h"
#include "pkg/cmd/cmdutil/separated_values.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/webhook/webhook.h"

namespace {

using namespace vrn;
using cmdutil::Json;
using cmdutil::fuzzing::Broken;

// Few enough that a small input holds more records than are wanted.
constexpr int64_t kLimit = 3;
constexpr size_t kMostPages = 4;

// The lists read: under a node (risks: numbers; findings: a nullable text
// and a cell of its own), and from the query root (organizations: nullable
// nested records shown by path; webhooks: a list of texts shown counted).
const std::vector<const cmdutil::ListDefinition*>& Lists() {
  static const std::vector<const cmdutil::ListDefinition*> lists = {
      cmd::risk::RiskIDs().list, cmd::finding::FindingIDs().list, cmd::org::OrganizationIDs().list,
      cmd::webhook::WebhookIDs().list};
  return lists;
}

class PagesSender : public api::Sender {
 public:
  explicit PagesSender(const std::vector<std::string_view>& pages) : pages_(pages) {}

  Result<std::string> DoRaw(std::string_view, const api::Variables&) override {
    const size_t page = sent_ < pages_.size() ? sent_ : pages_.size() - 1;
    ++sent_;
    return std::string(pages_[page]);
  }

  // Whether every answer given was JSON.
  bool AllJSON() const {
    const size_t given = sent_ < pages_.size() ? sent_ : pages_.size();
    for (size_t i = 0; i < given; ++i) {
      if (!json::Valid(pages_[i])) return false;
    }
    return true;
  }

 private:
  const std::vector<std::string_view>& pages_;
  size_t sent_ = 0;
};

api::Variables VariablesOf(const cmdutil::ListDefinition& list) {
  return list.root_path.empty() ? api::Variables{{"id", "org-1"}} : api::Variables::object();
}

std::vector<std::string> Headers(const cmdutil::ListDefinition& list) {
  std::vector<std::string> headers;
  for (const auto& column : list.columns) headers.push_back(column.header);
  return headers;
}

// The table of the records as the parsed list shows them.
std::string TableOf(const cmdutil::ListDefinition& list, const Json& records) {
  cmdutil::Table table = cmdutil::NewTable(Headers(list));
  for (const Json& record : records) {
    std::vector<std::string> row;
    for (const auto& column : list.columns) {
      const Json value = cmdutil::fuzzing::ValueAt(record, column.field);
      row.push_back(column.cell != nullptr ? column.cell(cmdutil::fuzzing::CompactText(value))
                                           : cmdutil::CellText(value));
    }
    table.AddRow(std::move(row));
  }
  return table.Render();
}

// Every field of the list's records, nested ones by their paths.
std::vector<std::string> AllColumns(const cmdutil::ListDefinition& list) {
  std::string names;
  for (const cmdutil::Field& field : list.record) names += (names.empty() ? "" : ",") + field.name;
  auto columns = cmdutil::SelectColumns(list.record, names);
  if (!columns) Broken("the list's own fields are refused:", columns.error().message());
  return *columns;
}

// The list read into CSV (`tsv` false) or TSV rows of every field: the
// text, or the error that ended it.
Result<std::string> RowsOf(const cmdutil::ListDefinition& list, const std::vector<std::string_view>& pages,
                           const std::vector<std::string>& columns, bool tsv) {
  PagesSender sender(pages);
  const cmdutil::SeparatedValues rows(tsv, false);
  std::vector<std::string> pieces;
  auto reader = cmdutil::ListPageReader::ForRows(list, "org-1", columns, rows, pieces);
  const auto count = api::Paginate(sender, list.document, VariablesOf(list), kLimit, reader);
  if (!count) return Fail(count.error());
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

// The CSV and TSV of the records read from the JSON text, against those
// read straight from the pages. The CSV is compared when reading the JSON
// back lost nothing (AsWriterWrites): a list's cell is the decoder's text.
void CheckRows(const cmdutil::ListDefinition& list, const std::vector<std::string_view>& pages, const Json& records,
               const std::string& json_error, bool lossless) {
  const std::vector<std::string> columns = AllColumns(list);
  const auto csv = RowsOf(list, pages, columns, false);
  const auto tsv = RowsOf(list, pages, columns, true);
  for (const auto* rows : {&csv, &tsv}) {
    const bool alike = json_error.empty() ? rows->has_value() : !*rows && rows->error().message() == json_error;
    if (!alike) Broken("the rows and the JSON end otherwise for", list.things);
  }
  if (!csv) return;
  const cmdutil::SeparatedValues rows(false, false);
  std::string want;
  rows.AppendHeader(want, columns);
  for (const Json& record : records) {
    auto cells = cmdutil::ColumnCells(record, columns);
    if (!cells) Broken("a record's cells cannot be written:", cells.error().message());
    rows.AppendRow(want, *cells);
  }
  if (lossless && *csv != want) Broken("the CSV is not that of the records:", *csv);

  size_t lines = 0;
  for (size_t start = 0; start < tsv->size(); ++lines) {
    const size_t end = tsv->find('\n', start);
    if (end == std::string::npos) Broken("a TSV line without its line feed:", *tsv);
    const std::string_view line = std::string_view(*tsv).substr(start, end - start);
    if (static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1 != columns.size()) {
      Broken("a TSV line without one cell a column:", std::string(line));
    }
    start = end + 1;
  }
  if (lines != records.size() + 1) Broken("the TSV lines are not the header and one a record:", *tsv);
}

void ReadList(const cmdutil::ListDefinition& list, const std::vector<std::string_view>& pages) {
  PagesSender json_sender(pages);
  std::vector<std::string> pieces;
  auto json_reader = cmdutil::ListPageReader::ForJSON(list, "org-1", pieces);
  const auto json_count = api::Paginate(json_sender, list.document, VariablesOf(list), kLimit, json_reader);

  PagesSender table_sender(pages);
  cmdutil::Table table = cmdutil::NewTable(Headers(list));
  auto table_reader = cmdutil::ListPageReader::ForTable(list, "org-1", table);
  const auto table_count = api::Paginate(table_sender, list.document, VariablesOf(list), kLimit, table_reader);

  if (json_count.has_value() != table_count.has_value()) {
    Broken("the JSON and the table end otherwise for", list.things);
  }
  if (!json_count) {
    if (json_count.error().message() != table_count.error().message()) {
      Broken("the JSON and the table fail otherwise:",
             json_count.error().message() + " | " + table_count.error().message());
    }
    CheckRows(list, pages, Json(), json_count.error().message(), false);
    return;
  }
  if (json_count->records != table_count->records || json_count->totalCount != table_count->totalCount) {
    Broken("the JSON and the table count otherwise for", list.things);
  }
  if (!json_sender.AllJSON()) Broken("a list made of an answer that is not JSON:", list.things);

  cmdutil::ListPageReader::CloseJSON(pieces, json_count->records);
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  const Json records = cmdutil::fuzzing::ReadBack(text);
  if (!records.is_array()) Broken("the list is not an array:", text);
  if (records.size() != static_cast<size_t>(json_count->records) || json_count->records > kLimit) {
    Broken("records printed are not those counted:", text);
  }
  for (const Json& record : records) cmdutil::fuzzing::CheckRecord(record, list.record);
  const std::string as_written = cmdutil::fuzzing::AsWriterWrites(text);
  if (cmdutil::fuzzing::IndentedText(records) + "\n" != as_written) Broken("the list is not laid out as PrintJSON:", text);
  if (TableOf(list, records) != table.Render()) Broken("the table is not that of the records:", table.Render());
  CheckRows(list, pages, records, "", as_written == text);

  // As a narrow terminal shows it, its free texts cut.
  table.MaxWidth(40);
  for (size_t c = 0; c < list.columns.size(); ++c) {
    table.MayCut(c, list.columns[c].cut);
  }
  (void)table.Render();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool plain = (style::SetProfile(style::Profile::kPlain), true);
  (void)plain;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pages;
  for (size_t start = 0;;) {
    const size_t end = input.find('\0', start);
    if (end == std::string_view::npos || pages.size() + 1 == kMostPages) {
      pages.push_back(input.substr(start));
      break;
    }
    pages.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  for (const auto* list : Lists()) ReadList(*list, pages);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  return vrn::json::fuzzing::MutateStructure(data, size, max_size, seed);
}
