#pragma once

// What the fuzz targets of the record readers check of what they print: a
// record holds its shape's fields, in declared order, each of its declared
// type, and a table shows a record as the tree of it would be shown.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/json/scanner.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil::fuzzing {

[[noreturn]] inline void Broken(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void CheckRecord(const Json& record, const RecordShape& shape);

inline void CheckField(const Json& value, const Field& field) {
  if (value.is_null()) {
    const bool may_be_null =
        field.nullable || field.type == FieldType::kRecordList || field.type == FieldType::kTextList;
    if (!may_be_null) Broken("null in a field that is not nullable:", field.name);
    return;
  }
  bool typed = false;
  switch (field.type) {
    case FieldType::kText: typed = value.is_string(); break;
    case FieldType::kInt: typed = value.is_number_integer(); break;
    case FieldType::kFloat: typed = value.is_number(); break;
    case FieldType::kBool: typed = value.is_boolean(); break;
    case FieldType::kRecord:
      CheckRecord(value, field.fields);
      typed = true;
      break;
    case FieldType::kRecordList:
      typed = value.is_array();
      for (const Json& item : value) CheckRecord(item, field.fields);
      break;
    case FieldType::kTextList:
      typed = value.is_array();
      for (const Json& item : value) typed = typed && item.is_string();
      break;
  }
  if (!typed) Broken("a field of the wrong type:", field.name + " " + value.dump());
}

inline void CheckRecord(const Json& record, const RecordShape& shape) {
  if (!record.is_object() || record.size() != shape.size()) Broken("not the shape's fields:", record.dump());
  size_t i = 0;
  for (const auto& [name, value] : record.items()) {
    const Field& field = shape[i++];
    if (name != field.name) Broken("fields out of declared order:", record.dump());
    CheckField(value, field);
  }
}

// The value at a dotted path ("organization.name"), null when a step is
// missing or leads through something that is not an object.
inline Json ValueAt(const Json& record, std::string_view path) {
  const Json* value = &record;
  for (size_t start = 0;;) {
    const size_t dot = path.find('.', start);
    const std::string name(path.substr(start, dot == std::string_view::npos ? path.npos : dot - start));
    if (!value->is_object() || !value->contains(name)) return nullptr;
    value = &value->at(name);
    if (dot == std::string_view::npos) return *value;
    start = dot + 1;
  }
}

// The compact text of a value, as the decoder writes it.
inline std::string CompactText(const Json& value) {
  auto text = json::Write(value);
  if (!text) Broken("a decoded value the writer refuses:", text.error().message());
  return *text;
}

// The text of a value laid out as PrintJSON writes it, without its line break.
inline std::string IndentedText(const Json& value) {
  auto text = json::Write(value, 2);
  if (!text) Broken("a decoded value the writer refuses:", text.error().message());
  return *text;
}

// The decoder's text as the writer writes the value read back from it, as
// far as reading back loses nothing: each byte of the answer that is not
// UTF-8 is the escape \ufffd in a string, which reads back as U+FFFD, which
// the writer writes as itself; and a negative zero of a float field, "-0",
// reads back as the integer 0, which the writer writes as "0".
inline std::string AsWriterWrites(std::string_view text) {
  std::string out;
  json::Scanner scanner(text);
  size_t copied = 0;
  for (json::Token token = scanner.Next(); token.kind != json::TokenKind::kEnd; token = scanner.Next()) {
    if (token.kind == json::TokenKind::kInvalid) Broken("the decoder wrote text that is not JSON:", text);
    const auto at = static_cast<size_t>(token.text.data() - text.data());
    out.append(text.substr(copied, at - copied));  // the blanks before the token
    copied = at + token.text.size();
    if (token.kind == json::TokenKind::kNumber && token.text == "-0") {
      out += '0';
    } else if (token.kind == json::TokenKind::kString || token.kind == json::TokenKind::kKey) {
      for (size_t i = 0; i < token.text.size(); ++i) {
        if (token.text.substr(i, 6) == "\\ufffd") {
          out += "\xEF\xBF\xBD";
          i += 5;
        } else if (token.text[i] == '\\') {
          out += token.text.substr(i, 2);  // any other escape, kept whole: "\\ufffd" is no \ufffd
          ++i;
        } else {
          out += token.text[i];
        }
      }
    } else {
      out += token.text;
    }
  }
  out.append(text.substr(copied));
  return out;
}

// The decoder's text read back: JSON, or the check fails.
inline Json ReadBack(const std::string& text) {
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) Broken("the decoder wrote text that is not JSON:", text);
  return value;
}

}  // namespace vrn::cmdutil::fuzzing
