#pragma once

// The records of the record commands, declared as data: each group lists the
// fields it selects, in selection order, and DecodeRecord turns the answer's
// JSON into exactly those members, in that order. Fields not marked nullable
// decode an absent or null value as "", 0 or false, as typed records do;
// lists that are absent stay null and print as null.

#include <string>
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
};
using RecordShape = std::vector<Field>;

// Shorthands for declaring shapes.
inline Field Text(std::string name) { return {std::move(name), FieldType::kText}; }
inline Field NullableText(std::string name) { return {std::move(name), FieldType::kText, true}; }
inline Field Int(std::string name) { return {std::move(name), FieldType::kInt}; }
inline Field NullableInt(std::string name) { return {std::move(name), FieldType::kInt, true}; }
inline Field Bool(std::string name) { return {std::move(name), FieldType::kBool}; }
inline Field Record(std::string name, RecordShape fields) {
  return {std::move(name), FieldType::kRecord, false, std::move(fields)};
}
inline Field NullableRecord(std::string name, RecordShape fields) {
  return {std::move(name), FieldType::kRecord, true, std::move(fields)};
}
inline Field RecordList(std::string name, RecordShape fields) {
  return {std::move(name), FieldType::kRecordList, true, std::move(fields)};
}
inline Field TextList(std::string name) { return {std::move(name), FieldType::kTextList, true}; }

// The declared members of `value` (an object, or null for an empty record),
// in declared order. A member of the wrong JSON type is an error naming it.
Result<Json> DecodeRecord(const RecordShape& shape, const Json& value);
// The same, taking the members out of `value` instead of copying them.
Result<Json> DecodeRecord(const RecordShape& shape, Json&& value);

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
