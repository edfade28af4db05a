#include "pkg/cmd/cmdutil/record_decoder.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "pkg/cli/json/escape.h"
#include "pkg/cli/json/number.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {
namespace {

using json::Token;
using json::TokenKind;

// A field's place in the record, linked to its parent's, made into the
// "framework.name" of an error only when one is reported.
struct PathLink {
  const PathLink* parent;
  std::string_view name;
};

std::string PathText(const PathLink* link) {
  if (link == nullptr) return "";
  std::string parent = PathText(link->parent);
  return parent.empty() ? std::string(link->name) : parent + "." + std::string(link->name);
}

std::unexpected<Error> WrongType(const PathLink* path, std::string_view want, const Token& got) {
  return Fail(WrongTypeError(json::TypeName(got), want, PathText(path)));
}

// A string token rewritten in the program's one JSON escaping: a body
// without escapes is the text itself.
void AppendStringToken(std::string& out, std::string_view token) {
  std::string_view body = token.substr(1, token.size() - 2);
  if (body.find('\\') == std::string_view::npos) {
    json::AppendString(out, body);
  } else {
    json::AppendString(out, json::Unquote(token));
  }
}

bool IsIntegerText(std::string_view number) {
  return number.find_first_of(".eE") == std::string_view::npos;
}

// Whether the JSON library reads the number as an integer: integer syntax
// within the range of int64_t, or of uint64_t when not negative.
bool FitsInteger(std::string_view number) {
  if (!IsIntegerText(number)) return false;
  const char* end = number.data() + number.size();
  int64_t signed_value;
  if (std::from_chars(number.data(), end, signed_value).ec == std::errc()) return true;
  uint64_t unsigned_value;
  return number[0] != '-' && std::from_chars(number.data(), end, unsigned_value).ec == std::errc();
}

// An integer as the writer writes it: the digits as received, but zero
// without its sign.
void AppendIntegerText(std::string& out, std::string_view number) { out += number == "-0" ? "0" : number; }

Status AppendNumber(std::string& out, std::string_view number) {
  if (FitsInteger(number)) {
    AppendIntegerText(out, number);
    return {};
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return json::AppendFloat(out, value);
}

}  // namespace

// The decoding state of one record shape: the field names as written, the
// text of each field's value as it is read (so that the record can be
// written in declared order, whatever order the answer gives), and the cells
// taken from this level.
struct RecordDecoder::Level {
  Level(const RecordShape& shape, int indent, int depth) : shape(shape), indent(indent), depth(depth) {
    for (const Field& field : shape) {
      std::string key;
      json::AppendString(key, field.name);
      key += indent >= 0 ? ": " : ":";
      keys.push_back(std::move(key));
      values.emplace_back();
      cell.push_back(-1);
      // A record's object is a level deeper than its field; a list's items two.
      if (field.type == FieldType::kRecord) {
        nested.push_back(std::make_unique<Level>(field.fields, indent, depth + 1));
      } else if (field.type == FieldType::kRecordList) {
        nested.push_back(std::make_unique<Level>(field.fields, indent, depth + 2));
      } else {
        nested.push_back(nullptr);
      }
    }
    seen.resize(shape.size());
  }

  // Where a cell path leads; false when it names no field of this level.
  void PlaceCell(std::string_view path, int index) {
    const size_t dot = path.find('.');
    std::string_view name = path.substr(0, dot);
    for (size_t i = 0; i < shape.size(); ++i) {
      if (shape[i].name != name) continue;
      if (dot == std::string_view::npos) {
        cell[i] = index;
      } else if (shape[i].type == FieldType::kRecord) {
        nested[i]->PlaceCell(path.substr(dot + 1), index);
      }
      return;
    }
  }

  void NewLine(std::string& out, int level) const {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(level * indent), ' ');
  }

  // The index of the field a member's name token names, or -1. Members mostly
  // come in the order they were selected, so the field after the last one
  // found is tried first.
  int FieldOf(std::string_view key_token) {
    std::string unquoted;
    std::string_view name = key_token.substr(1, key_token.size() - 2);
    if (name.find('\\') != std::string_view::npos) name = unquoted = json::Unquote(key_token);
    const size_t count = shape.size();
    for (size_t k = 0; k < count; ++k) {
      const size_t i = (hint + k) % count;
      if (shape[i].name == name) {
        hint = i + 1;
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  Status Object(json::Reader& reader, const Token& first, std::string& out, std::vector<std::string>* cells,
                const PathLink* path) {
    if (json::IsNull(first)) {
      Empty(out, cells);
      return {};
    }
    if (first.kind != TokenKind::kBeginObject) return WrongType(path, "object", first);
    seen.assign(shape.size(), false);
    hint = 0;
    auto read = reader.ForEachMember([&](const Token& key, const Token& value) -> Status {
      const int i = FieldOf(key.text);
      if (i < 0) {
        if (auto skipped = reader.Skip(value); !skipped) return Fail(skipped.error());
        return {};
      }
      const PathLink link{path, shape[i].name};
      std::string& text = values[i];
      text.clear();
      if (auto status = Value(static_cast<size_t>(i), reader, value, text, cells, &link); !status) return status;
      seen[i] = true;
      return {};
    });
    if (!read) return read;
    Write(out, cells);
    return {};
  }

  // The record of a null or absent value.
  void Empty(std::string& out, std::vector<std::string>* cells) {
    seen.assign(shape.size(), false);
    Write(out, cells);
  }

  // The record in declared order, each field not received at its empty value.
  void Write(std::string& out, std::vector<std::string>* cells) {
    if (shape.empty()) {
      out += "{}";
      return;
    }
    for (size_t i = 0; i < shape.size(); ++i) {
      if (!seen[i]) {
        values[i].clear();
        Absent(i, values[i], cells);
      }
    }
    out += '{';
    for (size_t i = 0; i < shape.size(); ++i) {
      if (i > 0) out += ',';
      NewLine(out, depth + 1);
      out += keys[i];
      out += values[i];
      if (cells != nullptr && cell[i] >= 0) (*cells)[static_cast<size_t>(cell[i])] = values[i];
    }
    NewLine(out, depth);
    out += '}';
  }

  // Empties the cells taken from this level and below: the record is null.
  void ClearCells(std::vector<std::string>* cells) {
    if (cells == nullptr) return;
    for (size_t i = 0; i < shape.size(); ++i) {
      if (cell[i] >= 0) (*cells)[static_cast<size_t>(cell[i])] = "null";
      if (shape[i].type == FieldType::kRecord) nested[i]->ClearCells(cells);
    }
  }

  void Absent(size_t i, std::string& out, std::vector<std::string>* cells) {
    const Field& field = shape[i];
    if (field.nullable || field.type == FieldType::kRecordList || field.type == FieldType::kTextList) {
      out += "null";
      if (field.type == FieldType::kRecord) nested[i]->ClearCells(cells);
      return;
    }
    switch (field.type) {
      case FieldType::kText: out += "\"\""; return;
      case FieldType::kInt:
      case FieldType::kFloat: out += '0'; return;
      case FieldType::kBool: out += "false"; return;
      case FieldType::kRecord: nested[i]->Empty(out, cells); return;
      case FieldType::kRecordList:
      case FieldType::kTextList: return;
    }
  }

  Status Value(size_t i, json::Reader& reader, const Token& value, std::string& out,
               std::vector<std::string>* cells, const PathLink* path) {
    if (json::IsNull(value)) {
      Absent(i, out, cells);
      return {};
    }
    const Field& field = shape[i];
    switch (field.type) {
      case FieldType::kText:
        if (value.kind != TokenKind::kString) return WrongType(path, "string", value);
        AppendStringToken(out, value.text);
        return {};
      case FieldType::kInt:
        if (value.kind != TokenKind::kNumber || !FitsInteger(value.text)) return WrongType(path, "int", value);
        AppendIntegerText(out, value.text);
        return {};
      case FieldType::kFloat:
        if (value.kind != TokenKind::kNumber) return WrongType(path, "float", value);
        return AppendNumber(out, value.text);
      case FieldType::kBool:
        if (value.kind != TokenKind::kLiteral) return WrongType(path, "bool", value);
        out += value.text;
        return {};
      case FieldType::kRecord: return nested[i]->Object(reader, value, out, cells, path);
      case FieldType::kRecordList:
      case FieldType::kTextList: return List(i, reader, value, out, path);
    }
    return {};
  }

  Status List(size_t i, json::Reader& reader, const Token& first, std::string& out, const PathLink* path) {
    if (first.kind != TokenKind::kBeginArray) return WrongType(path, "array", first);
    const bool records = shape[i].type == FieldType::kRecordList;
    bool empty = true;
    out += '[';
    for (;;) {
      Result<Token> item = reader.Next();
      if (!item) return Fail(item.error());
      if (item->kind == TokenKind::kEndArray) break;
      if (!empty) out += ',';
      empty = false;
      NewLine(out, depth + 2);
      if (records) {
        // The items' cells are no table's: a list is shown whole.
        if (auto status = nested[i]->Object(reader, *item, out, nullptr, path); !status) return status;
      } else if (item->kind == TokenKind::kString) {
        AppendStringToken(out, item->text);
      } else if (json::IsNull(*item)) {
        out += "\"\"";
      } else {
        return WrongType(path, "string", *item);
      }
    }
    if (!empty) NewLine(out, depth + 1);
    out += ']';
    return {};
  }

  const RecordShape& shape;
  const int indent;
  const int depth;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::vector<bool> seen;
  std::vector<int> cell;
  std::vector<std::unique_ptr<Level>> nested;
  size_t hint = 0;
};

RecordDecoder::RecordDecoder(const RecordShape& shape, int indent, int depth,
                             const std::vector<std::string>& cell_paths)
    : root_(std::make_unique<Level>(shape, indent, depth)), cell_count_(cell_paths.size()) {
  for (size_t c = 0; c < cell_paths.size(); ++c) root_->PlaceCell(cell_paths[c], static_cast<int>(c));
}

RecordDecoder::~RecordDecoder() = default;

Status RecordDecoder::Decode(json::Reader& reader, const json::Token& first, std::string& out,
                             std::vector<std::string>* cells) {
  if (cells != nullptr) cells->assign(cell_count_, "null");
  return root_->Object(reader, first, out, cells, nullptr);
}

std::string CellTextOf(std::string_view json_text) {
  if (json_text.empty() || json_text == "null") return "";
  if (json_text.front() != '"') return std::string(json_text);
  std::string_view body = json_text.substr(1, json_text.size() - 2);
  if (body.find('\\') == std::string_view::npos) return text::Visible(body);
  return text::Visible(json::Unquote(json_text));
}

}  // namespace vrn::cmdutil
