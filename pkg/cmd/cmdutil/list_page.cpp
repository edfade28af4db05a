#include "pkg/cmd/cmdutil/list_page.h"

#include <charconv>
#include <limits>
#include <utility>

#include "pkg/cli/json/writer.h"

namespace vrn::cmdutil {
namespace {

using json::Token;
using json::TokenKind;

using json::KeyIs;

Error WrongType(const Token& got, std::string_view want, std::string_view path) {
  return WrongTypeError(json::TypeName(got), want, path);
}

Status Skip(json::Reader& reader, const Token& value) {
  auto skipped = reader.Skip(value);
  if (!skipped) return Fail(skipped.error());
  return {};
}

// The node's __typename as the parsed page's CellText showed it.
std::string TypeNameText(std::string_view value_text) {
  try {
    return CellText(Json::parse(value_text));
  } catch (const Json::exception&) {
    return "";
  }
}

// A count as an integer: a number that is none ("2.0", "1e3") is cut
// toward zero, and one beyond the range ends at its limit.
int64_t CountOf(std::string_view number) {
  const char* end = number.data() + number.size();
  int64_t count = 0;
  if (std::from_chars(number.data(), end, count).ptr == end) return count;
  double value = 0;
  std::from_chars(number.data(), end, value);
  if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

std::vector<std::string> CellPaths(const ListDefinition& definition) {
  std::vector<std::string> paths;
  for (const Column& column : definition.columns) paths.push_back(column.field);
  return paths;
}

std::string Joined(const std::vector<std::string>& path) {
  std::string joined;
  for (const auto& step : path) joined += (joined.empty() ? "" : ".") + step;
  return joined;
}

}  // namespace

ListPageReader ListPageReader::ForJSON(const ListDefinition& definition, std::string parent_id,
                                       std::vector<std::string>& json_pages) {
  json_pages.emplace_back("[");
  return ListPageReader(definition, std::move(parent_id), &json_pages, nullptr, nullptr, 2, {});
}

ListPageReader ListPageReader::ForTable(const ListDefinition& definition, std::string parent_id, Table& table) {
  return ListPageReader(definition, std::move(parent_id), nullptr, &table, nullptr, json::kCompact,
                        CellPaths(definition));
}

ListPageReader ListPageReader::ForRows(const ListDefinition& definition, std::string parent_id,
                                       const std::vector<std::string>& columns, const SeparatedValues& rows,
                                       std::vector<std::string>& text_pages) {
  rows.AppendHeader(text_pages.emplace_back(), columns);
  return ListPageReader(definition, std::move(parent_id), &text_pages, nullptr, &rows, json::kCompact, columns);
}

void ListPageReader::CloseJSON(std::vector<std::string>& json_pages, int64_t records) {
  json_pages.emplace_back(records == 0 ? "]\n" : "\n]\n");
}

ListPageReader::ListPageReader(const ListDefinition& definition, std::string parent_id,
                               std::vector<std::string>* text_pages, Table* table, const SeparatedValues* rows,
                               int indent, std::vector<std::string> cell_paths)
    : definition_(definition),
      parent_id_(std::move(parent_id)),
      connection_path_(definition.root_path.empty() ? definition.connection : Joined(definition.root_path)),
      text_pages_(text_pages),
      table_(table),
      rows_(rows),
      decoder_(definition.record, indent, 1, cell_paths) {}

void ListPageReader::Begin(int64_t wanted) {
  wanted_ = wanted;
  records_before_page_ += kept_;
  // Each page's text is a piece of its own, so the list is never copied to
  // grow, sized as the page before was; what a page did not use is given back.
  if (text_pages_ != nullptr) {
    std::string& last = text_pages_->back();
    if (last.capacity() > last.size()) last.shrink_to_fit();
    const size_t expected = last.size() + last.size() / 8;
    text_pages_->emplace_back().reserve(expected);
  }
  page_text_start_ = 0;
  page_rows_start_ = table_ != nullptr ? table_->RowCount() : 0;
  RestartPage();
}

void ListPageReader::Truncate(size_t text_size, size_t rows_size) {
  if (text_pages_ != nullptr) text_pages_->back().resize(text_size);
  if (table_ != nullptr) table_->TruncateRows(rows_size);
}

void ListPageReader::RestartEdges() {
  Truncate(page_text_start_, page_rows_start_);
  kept_ = 0;
  summary_.edges = 0;
  edges_fault_.reset();
  record_fault_.reset();
}

void ListPageReader::RestartConnection() {
  RestartEdges();
  summary_ = {};
  total_fault_.reset();
  page_info_fault_.reset();
}

void ListPageReader::RestartPage() {
  RestartConnection();
  data_fault_.reset();
  node_found_ = false;
  node_fault_.reset();
  type_name_.clear();
}

void ListPageReader::DropPage() {
  Truncate(page_text_start_, page_rows_start_);
  kept_ = 0;
}

void ListPageReader::ReadData(json::Reader& reader, const Token& first) {
  // A failure to read here is the text's, not the page's: the envelope,
  // reading on, meets it and reports it.
  if (!definition_.root_path.empty()) {
    (void)ReadRootPath(reader, first, 0, "");
    return;
  }
  RestartPage();
  if (json::IsNull(first)) return;
  if (first.kind != TokenKind::kBeginObject) {
    data_fault_ = WrongType(first, "object", "data");
    return;
  }
  (void)reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (KeyIs(key, "node")) return ReadNode(reader, value);
    return Skip(reader, value);
  });
}

Status ListPageReader::ReadRootPath(json::Reader& reader, const Token& first, size_t step,
                                    const std::string& walked) {
  if (step == definition_.root_path.size()) {
    ReadConnection(reader, first);
    return {};
  }
  RestartPage();
  if (json::IsNull(first)) return {};
  if (first.kind != TokenKind::kBeginObject) {
    data_fault_ = WrongType(first, "object", walked.empty() ? "data" : walked);
    return Skip(reader, first);
  }
  const std::string& name = definition_.root_path[step];
  return reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (!KeyIs(key, name)) return Skip(reader, value);
    return ReadRootPath(reader, value, step + 1, walked.empty() ? name : walked + "." + name);
  });
}

Status ListPageReader::ReadNode(json::Reader& reader, const Token& first) {
  RestartPage();
  if (json::IsNull(first)) return {};
  node_found_ = true;
  if (first.kind != TokenKind::kBeginObject) {
    // As a walk of the parsed page named it: the step into the node.
    node_fault_ = WrongType(first, "object", "data");
    return Skip(reader, first);
  }
  return reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (KeyIs(key, "__typename")) {
      auto text = reader.Skip(value);
      if (!text) return Fail(text.error());
      type_name_ = TypeNameText(*text);
      return {};
    }
    if (KeyIs(key, definition_.connection)) {
      ReadConnection(reader, value);
      return {};
    }
    return Skip(reader, value);
  });
}

void ListPageReader::ReadConnection(json::Reader& reader, const Token& first) {
  RestartConnection();
  if (json::IsNull(first)) return;
  if (first.kind != TokenKind::kBeginObject) {
    total_fault_ = WrongType(first, "object", connection_path_);
    (void)Skip(reader, first);
    return;
  }
  (void)ReadConnectionMembers(reader);
}

Status ListPageReader::ReadConnectionMembers(json::Reader& reader) {
  return reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (KeyIs(key, "totalCount")) {
      total_fault_.reset();
      summary_.totalCount = 0;
      if (json::IsNull(value)) return {};
      if (value.kind != TokenKind::kNumber) {
        total_fault_ = WrongType(value, "int", connection_path_ + ".totalCount");
        return Skip(reader, value);
      }
      summary_.totalCount = CountOf(value.text);
      return {};
    }
    if (KeyIs(key, "edges")) return ReadEdges(reader, value);
    if (KeyIs(key, "pageInfo")) return ReadPageInfo(reader, value);
    return Skip(reader, value);
  });
}

Status ListPageReader::ReadEdges(json::Reader& reader, const Token& first) {
  RestartEdges();
  if (json::IsNull(first)) return {};
  if (first.kind != TokenKind::kBeginArray) {
    edges_fault_ = WrongType(first, "array", connection_path_ + ".edges");
    return Skip(reader, first);
  }
  for (;;) {
    Result<Token> edge = reader.Next();
    if (!edge) return Fail(edge.error());
    if (edge->kind == TokenKind::kEndArray) return {};
    ++summary_.edges;
    if (auto status = ReadEdge(reader, *edge); !status) return status;
  }
}

Status ListPageReader::ReadEdge(json::Reader& reader, const Token& first) {
  if (json::IsNull(first)) {
    KeepRecord(reader, nullptr);
    return {};
  }
  if (first.kind != TokenKind::kBeginObject) {
    if (!edges_fault_) edges_fault_ = WrongType(first, "object", connection_path_ + ".edges");
    return Skip(reader, first);
  }
  // An edge's record is the last `node` it holds, or an empty one.
  const size_t text_start = text_pages_ != nullptr ? text_pages_->back().size() : 0;
  const size_t rows_start = table_ != nullptr ? table_->RowCount() : 0;
  const size_t kept_before = kept_;
  bool has_node = false;
  auto read = reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (!KeyIs(key, "node")) return Skip(reader, value);
    if (has_node) {
      Truncate(text_start, rows_start);
      kept_ = kept_before;
    }
    has_node = true;
    KeepRecord(reader, json::IsNull(value) ? nullptr : &value);
    return {};
  });
  if (!read) return read;
  if (!has_node) KeepRecord(reader, nullptr);
  return {};
}

void ListPageReader::KeepRecord(json::Reader& reader, const Token* node) {
  const size_t outside = reader.depth() - (node != nullptr && json::Opens(*node) ? 1 : 0);
  // Records past those wanted, and any after one that failed, are only read over.
  if (static_cast<int64_t>(kept_) >= wanted_ || record_fault_ || edges_fault_) {
    (void)reader.SkipTo(outside);
    return;
  }
  ++kept_;
  const Token null_token{TokenKind::kLiteral, "null"};
  const Token& first = node != nullptr ? *node : null_token;
  Status decoded;
  if (rows_ != nullptr) {
    scratch_.clear();
    decoded = decoder_.Decode(reader, first, scratch_, &cells_);
    if (decoded) rows_->AppendRow(text_pages_->back(), cells_);
  } else if (text_pages_ != nullptr) {
    std::string& text = text_pages_->back();
    const size_t start = text.size();
    text += records_before_page_ == 0 && text.empty() ? "\n  " : ",\n  ";
    decoded = decoder_.Decode(reader, first, text, nullptr);
    if (!decoded) text.resize(start);
  } else {
    scratch_.clear();
    decoded = decoder_.Decode(reader, first, scratch_, &cells_);
    if (decoded) {
      std::vector<std::string> row;
      row.reserve(cells_.size());
      for (size_t c = 0; c < cells_.size(); ++c) {
        const Column& column = definition_.columns[c];
        row.push_back(column.cell != nullptr ? column.cell(cells_[c]) : CellTextOf(cells_[c]));
      }
      table_->AddRow(std::move(row));
    }
  }
  if (!decoded) {
    record_fault_ = decoded.error();
    (void)reader.SkipTo(outside);
  }
}

Status ListPageReader::ReadPageInfo(json::Reader& reader, const Token& first) {
  summary_.pageInfo = {};
  page_info_fault_.reset();
  if (json::IsNull(first)) return {};
  if (first.kind != TokenKind::kBeginObject) {
    page_info_fault_ = WrongType(first, "object", connection_path_ + ".pageInfo");
    return Skip(reader, first);
  }
  return reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
    if (KeyIs(key, "hasNextPage")) {
      summary_.pageInfo.hasNextPage = value.text == "true";
      if (!json::IsNull(value) && value.kind != TokenKind::kLiteral && !page_info_fault_) {
        page_info_fault_ = WrongType(value, "bool", connection_path_ + ".pageInfo.hasNextPage");
      }
      return Skip(reader, value);
    }
    if (KeyIs(key, "endCursor")) {
      summary_.pageInfo.endCursor.reset();
      if (value.kind == TokenKind::kString) {
        summary_.pageInfo.endCursor = json::Unquote(value.text);
      } else if (!json::IsNull(value) && !page_info_fault_) {
        page_info_fault_ = WrongType(value, "string", connection_path_ + ".pageInfo.endCursor");
      }
      return Skip(reader, value);
    }
    return Skip(reader, value);
  });
}

Result<api::PageSummary> ListPageReader::End() {
  if (data_fault_) return Fail(*data_fault_);
  if (definition_.root_path.empty()) {
    if (!node_found_) return Fail("{} {} not found", definition_.parent_thing, parent_id_);
    if (node_fault_) return Fail(*node_fault_);
    if (type_name_ != definition_.parent_type) {
      return Fail("expected {} node, got {}", definition_.parent_type, type_name_);
    }
  }
  for (const auto* fault : {&total_fault_, &edges_fault_, &page_info_fault_, &record_fault_}) {
    if (*fault) return Fail(**fault);
  }
  if (on_page) on_page(summary_);
  return summary_;
}

}  // namespace vrn::cmdutil
