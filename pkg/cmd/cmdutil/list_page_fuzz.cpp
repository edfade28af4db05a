// libFuzzer target of the list-page reader (built by scripts/fuzz.sh).
//
// The input is the answers to a list's page requests, one after another,
// separated by NUL bytes (a NUL is never part of a JSON text); once they are
// used up the last one is given again, as a server that does not move on
// would. Each list of the program below reads them, once into the JSON text
// of `-o json` and once into table rows, through the paging loop the
// commands use. Nothing may crash or throw (nothing is caught here), and:
// - both forms end alike: the same records, or the same error;
// - an answer that is not JSON never makes a list;
// - the JSON text is JSON, laid out exactly as PrintJSON lays out the same
//   value, with as many records as counted, each of its declared shape;
// - the table is the one made of the records of the JSON text, each cell
//   as the column shows the member's value; cut to a narrow terminal, it
//   still renders.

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
  if (cmdutil::fuzzing::IndentedText(records) + "\n" != cmdutil::fuzzing::AsWriterWrites(text))
    Broken("the list is not laid out as PrintJSON:", text);
  if (TableOf(list, records) != table.Render()) Broken("the table is not that of the records:", table.Render());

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
