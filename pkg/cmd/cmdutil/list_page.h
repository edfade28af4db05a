#pragma once

// Reading the pages of a record list straight into what is printed: each
// answer is read once, in the same pass as its envelope, and its records go
// into the JSON text of the list, its CSV or TSV text, or the rows of its
// table as they come. No
// tree of a page is built, and nothing is printed until the list is whole,
// so a page that fails later leaves no half list behind.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pkg/cli/api/paginate.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/record_decoder.h"
#include "pkg/cmd/cmdutil/separated_values.h"
#include "pkg/cmd/cmdutil/table.h"

namespace vrn::cmdutil {

class ListPageReader : public api::PageReader {
 public:
  // Records as the elements of the JSON array printed for the list, whose
  // text is the pieces of `json_pages` in order: "[" now, then one piece
  // for each page; CloseJSON ends it.
  static ListPageReader ForJSON(const ListDefinition& definition, std::string parent_id,
                                std::vector<std::string>& json_pages);
  // Records as table rows: one cell per column of the definition, as the
  // column shows its member.
  static ListPageReader ForTable(const ListDefinition& definition, std::string parent_id, Table& table);
  // Records as CSV or TSV rows of the columns (field paths), in pieces as
  // for JSON: the header row now, then one piece for each page.
  static ListPageReader ForRows(const ListDefinition& definition, std::string parent_id,
                                const std::vector<std::string>& columns, const SeparatedValues& rows,
                                std::vector<std::string>& text_pages);

  // Ends the JSON text begun by ForJSON: "]" and a line break.
  static void CloseJSON(std::vector<std::string>& json_pages, int64_t records);

  // Called with each page read well, before the next is asked for.
  std::function<void(const api::PageSummary&)> on_page;

  void Begin(int64_t wanted) override;
  void ReadData(json::Reader& reader, const json::Token& first) override;
  Result<api::PageSummary> End() override;
  void DropPage() override;

 private:
  ListPageReader(const ListDefinition& definition, std::string parent_id, std::vector<std::string>* text_pages,
                 Table* table, const SeparatedValues* rows, int indent, std::vector<std::string> cell_paths);

  // The page's records are forgotten and its reading starts again: a later
  // member of the same name replaces an earlier one, as in a parsed tree.
  void RestartPage();
  // The same for the connection only, and for its edges only.
  void RestartConnection();
  void RestartEdges();
  void Truncate(size_t text_size, size_t rows_size);
  Status ReadRootPath(json::Reader& reader, const json::Token& first, size_t step, const std::string& walked);
  Status ReadNode(json::Reader& reader, const json::Token& first);
  // A connection's members; its faults and its records' are kept apart, the
  // records' reported only when the connection itself reads well.
  void ReadConnection(json::Reader& reader, const json::Token& first);
  Status ReadConnectionMembers(json::Reader& reader);
  Status ReadEdges(json::Reader& reader, const json::Token& first);
  Status ReadEdge(json::Reader& reader, const json::Token& first);
  Status ReadPageInfo(json::Reader& reader, const json::Token& first);
  void KeepRecord(json::Reader& reader, const json::Token* node);

  const ListDefinition& definition_;
  std::string parent_id_;
  std::string connection_path_;  // for errors: "risks", "viewer.profiles"
  // The pieces of the printed text, of JSON or of CSV or TSV rows.
  std::vector<std::string>* text_pages_;
  Table* table_;
  const SeparatedValues* rows_;
  RecordDecoder decoder_;
  std::vector<std::string> cells_;

  int64_t wanted_ = 0;
  size_t page_text_start_ = 0;
  size_t page_rows_start_ = 0;
  size_t records_before_page_ = 0;  // records kept of earlier pages
  size_t kept_ = 0;                 // of this page
  api::PageSummary summary_;
  // What the page's data showed, judged in End in the order the checks of a
  // parsed page were made.
  std::optional<Error> data_fault_;
  bool node_found_ = false;
  std::optional<Error> node_fault_;
  std::string type_name_;
  std::optional<Error> total_fault_, edges_fault_, page_info_fault_;
  std::string scratch_;
  std::optional<Error> record_fault_;
};

}  // namespace vrn::cmdutil
