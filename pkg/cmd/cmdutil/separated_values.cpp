#include "pkg/cmd/cmdutil/separated_values.h"

#include <algorithm>

#include "pkg/cli/json/scanner.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cli/text/csv.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {
namespace {

void AddNames(const RecordShape& shape, const std::string& prefix, std::vector<std::string>& names) {
  for (const Field& field : shape) {
    names.push_back(prefix + field.name);
    if (field.type == FieldType::kRecord) AddNames(field.fields, prefix + field.name + ".", names);
  }
}

// The field a dotted path names, or null.
const Field* FieldAt(const RecordShape& shape, std::string_view path) {
  const size_t dot = path.find('.');
  const std::string_view name = path.substr(0, dot);
  for (const Field& field : shape) {
    if (field.name != name) continue;
    if (dot == std::string_view::npos) return &field;
    return field.type == FieldType::kRecord ? FieldAt(field.fields, path.substr(dot + 1)) : nullptr;
  }
  return nullptr;
}

// A nested record stands for its fields, in declared order.
void AddColumns(const Field& field, const std::string& path, std::vector<std::string>& columns) {
  if (field.type != FieldType::kRecord) {
    columns.push_back(path);
    return;
  }
  for (const Field& inner : field.fields) AddColumns(inner, path + "." + inner.name, columns);
}

bool LooksLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> FieldNames(const RecordShape& shape) {
  std::vector<std::string> names;
  AddNames(shape, "", names);
  return names;
}

std::vector<std::string_view> SplitFieldNames(std::string_view names) {
  std::vector<std::string_view> split;
  size_t start = 0;
  while (true) {
    const size_t comma = std::min(names.find(',', start), names.size());
    std::string_view name = names.substr(start, comma - start);
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    name.remove_suffix(name.size() - std::min(name.find_last_not_of(' ') + 1, name.size()));
    split.push_back(name);
    if (comma == names.size()) return split;
    start = comma + 1;
  }
}

Error UnknownFieldError(const RecordShape& shape, std::string_view name, std::string_view flag) {
  std::string available;
  for (const std::string& known : FieldNames(shape)) available += "\n  " + known;
  if (name.empty()) return Error(fmt::format("--{} needs one or more fields, comma-separated\nAvailable fields:{}", flag, available));
  return Error(fmt::format("unknown field {} for --{}\nAvailable fields:{}", text::Quote(name), flag, available));
}

Result<std::vector<std::string>> SelectColumns(const RecordShape& shape, std::string_view names) {
  std::vector<std::string> columns;
  for (std::string_view name : SplitFieldNames(names)) {
    const Field* field = FieldAt(shape, name);
    if (field == nullptr) return Fail(UnknownFieldError(shape, name, "fields"));
    AddColumns(*field, std::string(name), columns);
  }
  return columns;
}

Result<std::vector<std::string>> ColumnCells(const Json& record, const std::vector<std::string>& columns) {
  std::vector<std::string> cells;
  for (const std::string& column : columns) {
    const Json* value = &record;
    for (size_t start = 0; value != nullptr && start <= column.size();) {
      const size_t dot = std::min(column.find('.', start), column.size());
      auto member = value->is_object() ? value->find(column.substr(start, dot - start)) : value->end();
      value = member != value->end() ? &*member : nullptr;
      start = dot + 1;
    }
    std::string& cell = cells.emplace_back();
    if (value == nullptr) {
      cell = "null";
    } else if (auto status = json::Append(cell, *value); !status) {
      return Fail(Wrap("cannot marshal JSON", status.error()));
    }
  }
  return cells;
}

void SeparatedValues::AppendField(std::string& out, std::string_view field) const {
  if (tsv_) {
    text::AppendTsvField(out, field);
  } else {
    text::AppendCsvField(out, field);
  }
}

void SeparatedValues::AppendHeader(std::string& out, const std::vector<std::string>& columns) const {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) out += tsv_ ? '\t' : ',';
    AppendField(out, columns[c]);
  }
  AppendEnd(out);
}

void SeparatedValues::AppendRow(std::string& out, const std::vector<std::string>& cells) const {
  std::string text;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out += tsv_ ? '\t' : ',';
    const std::string_view cell = cells[c];
    if (cell.empty() || cell == "null") continue;
    if (cell.front() != '"') {
      // A number, a boolean or a list: its JSON text, never changed.
      AppendField(out, cell);
      continue;
    }
    const std::string_view body = cell.substr(1, cell.size() - 2);
    if (body.find('\\') == std::string_view::npos) {
      text.assign(body);
    } else {
      text = json::Unquote(cell);
    }
    if (terminal_) text = text::Visible(text);
    if (LooksLikeFormula(text)) text.insert(0, 1, '\'');
    AppendField(out, text);
  }
  AppendEnd(out);
}

}  // namespace vrn::cmdutil
