#pragma once

// The records of the record commands, declared as data: each group lists the
// fields it selects, in selection order, and DecodeRecordAt turns the
// answer's JSON into exactly those members, in that order. Fields not marked nullable
// decode an absent or null value as "", 0 or false, as typed records do;
// lists that are absent stay null and print as null.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/cli/error/error.h"

namespace vrn::cmdutil {

using Json = nlohmann::ordered_json;

enum class FieldType { kText, kInt, kFloat, kBool, kRecord, kRecordList, kTextList };

struct Field {
  std::string name;
  FieldType type = FieldType::kText;
  bool nullable = false;
  std::vector<Field> fields = {};  // of a kRecord or kRecordList
  // What people see the field called ("Category"): a detail sheet's label,
  // with its colon. Declared with the record type (record_type.h).
  std::string label = {};
};
using RecordShape = std::vector<Field>;

// Shorthands for declaring shapes, each with the label people see.
inline Field Text(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kText, false, {}, std::move(label)};
}
inline Field NullableText(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kText, true, {}, std::move(label)};
}
inline Field Int(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kInt, false, {}, std::move(label)};
}
inline Field NullableInt(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kInt, true, {}, std::move(label)};
}
inline Field Bool(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kBool, false, {}, std::move(label)};
}
inline Field Record(std::string name, RecordShape fields, std::string label = {}) {
  return {std::move(name), FieldType::kRecord, false, std::move(fields), std::move(label)};
}
inline Field NullableRecord(std::string name, RecordShape fields, std::string label = {}) {
  return {std::move(name), FieldType::kRecord, true, std::move(fields), std::move(label)};
}
inline Field RecordList(std::string name, RecordShape fields, std::string label = {}) {
  return {std::move(name), FieldType::kRecordList, true, std::move(fields), std::move(label)};
}
inline Field TextList(std::string name, std::string label = {}) {
  return {std::move(name), FieldType::kTextList, true, {}, std::move(label)};
}

// "cannot decode string of type int into field score": a value of JSON type
// `got` ("string", "number", "bool", "object", "array" or "null") where the
// field at `path` wants `want`. Every decoder's type error reads so.
Error WrongTypeError(std::string_view got, std::string_view want, std::string_view path);

// The declared members of the record at a path of object keys in an
// answer's `data` text ({"node"}, {"createRisk", "riskEdge", "node"}), in
// declared order (the rules are record_decoder.h's): null when any step is
// null or missing, or the data is empty; a step through a non-object is an
// error naming the path walked ("data" for the first step), and a member of
// the wrong JSON type an error naming it.
Result<Json> DecodeRecordAt(std::string_view data, const std::vector<std::string>& path, const RecordShape& shape);

// The member at a path of object keys ("createRisk", "riskEdge", "node"),
// or null when any step is missing; a step through a non-object is an error.
Result<Json> MemberAt(const Json& value, const std::vector<std::string>& path);

// The `data` text of an answer (as Client::Do gives it) as JSON. An answer
// without `data` reads as null, which each caller judges; the text was
// checked by the envelope scan, so the library's failures here are only its
// own limits, given without its internals and for the caller to wrap in
// "cannot parse response".
Result<Json> ParseData(std::string_view data);

// A value as a table cell or sheet line shows it: text with its control
// characters made visible (text::Visible), numbers in decimal, null as the
// empty text. Every human form of a record's fields goes through here.
std::string CellText(const Json& value);

}  // namespace vrn::cmdutil
