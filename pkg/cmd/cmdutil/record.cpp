#include "pkg/cmd/cmdutil/record.h"

#include <fmt/format.h>

#include "pkg/cli/json/exception_text.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {
namespace {

std::string_view TypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "number";
  }
}

Error WrongType(std::string_view path, std::string_view want, const Json& got) {
  return Error(fmt::format("cannot decode {} of type {} into field {}", TypeName(got), want, path));
}

// The decoders move what they keep out of `value`: a list's records are
// decoded once, straight from the parsed answer.
Result<Json> DecodeValue(const Field& field, Json* value, const std::string& path);

Result<Json> DecodeShape(const RecordShape& shape, Json& value, const std::string& path) {
  if (!value.is_null() && !value.is_object()) return Fail(WrongType(path, "object", value));
  Json record = Json::object();
  for (const Field& field : shape) {
    Json* member = nullptr;
    if (value.is_object()) {
      auto it = value.find(field.name);
      if (it != value.end()) member = &*it;
    }
    auto decoded = DecodeValue(field, member, path.empty() ? field.name : path + "." + field.name);
    if (!decoded) return decoded;
    record[field.name] = std::move(*decoded);
  }
  return record;
}

Result<Json> DecodeValue(const Field& field, Json* value, const std::string& path) {
  const bool absent = value == nullptr || value->is_null();
  if (absent && (field.nullable || field.type == FieldType::kRecordList ||
                 field.type == FieldType::kTextList)) {
    return Json(nullptr);
  }
  switch (field.type) {
    case FieldType::kText:
      if (absent) return Json("");
      if (!value->is_string()) return Fail(WrongType(path, "string", *value));
      return std::move(*value);
    case FieldType::kInt:
      if (absent) return Json(0);
      if (!value->is_number_integer()) return Fail(WrongType(path, "int", *value));
      return std::move(*value);
    case FieldType::kFloat:
      if (absent) return Json(0);
      if (!value->is_number()) return Fail(WrongType(path, "float", *value));
      return std::move(*value);
    case FieldType::kBool:
      if (absent) return Json(false);
      if (!value->is_boolean()) return Fail(WrongType(path, "bool", *value));
      return std::move(*value);
    case FieldType::kRecord: {
      if (absent) {
        Json empty(nullptr);
        return DecodeShape(field.fields, empty, path);
      }
      return DecodeShape(field.fields, *value, path);
    }
    case FieldType::kRecordList:
    case FieldType::kTextList: {
      if (!value->is_array()) return Fail(WrongType(path, "array", *value));
      Json list = Json::array();
      for (Json& item : *value) {
        Result<Json> decoded = field.type == FieldType::kRecordList
                                   ? DecodeShape(field.fields, item, path)
                                   : (item.is_string() ? Result<Json>(std::move(item))
                                      : item.is_null() ? Result<Json>(Json(""))
                                                       : Fail(WrongType(path, "string", item)));
        if (!decoded) return decoded;
        list.push_back(std::move(*decoded));
      }
      return list;
    }
  }
  return Json(nullptr);
}

}  // namespace

Result<Json> DecodeRecord(const RecordShape& shape, const Json& value) {
  Json copy = value;
  return DecodeShape(shape, copy, "");
}

Result<Json> DecodeRecord(const RecordShape& shape, Json&& value) { return DecodeShape(shape, value, ""); }

Result<Json> MemberAt(const Json& value, const std::vector<std::string>& path) {
  const Json* current = &value;
  std::string walked;
  for (const auto& key : path) {
    if (current->is_null()) return Json(nullptr);
    if (!current->is_object()) return Fail(WrongType(walked.empty() ? "data" : walked, "object", *current));
    auto it = current->find(key);
    if (it == current->end()) return Json(nullptr);
    current = &*it;
    walked += (walked.empty() ? "" : ".") + key;
  }
  return *current;
}

Result<Json> ParseData(std::string_view data) {
  if (data.empty()) return Json(nullptr);
  try {
    return Json::parse(data);
  } catch (const Json::exception& e) {
    return Fail(json::ExceptionText(e));
  }
}

std::string CellText(const Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return text::Visible(value.get_ref<const std::string&>());
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  auto text = json::Write(value);
  return text ? *text : "";
}

}  // namespace vrn::cmdutil
