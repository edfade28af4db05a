#include "pkg/cmd/cmdutil/record.h"

#include <optional>

#include <fmt/format.h>

#include "pkg/cli/json/exception_text.h"
#include "pkg/cli/json/reader.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cmd/cmdutil/record_decoder.h"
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
  return WrongTypeError(TypeName(got), want, path);
}

// Finds the value at path[step...] inside the value that starts with
// `first` and decodes it into `record`, which stays empty for null or
// absent. A later member of the same name counts, as in a parsed tree.
Status DecodeAtPath(json::Reader& reader, const json::Token& first, const std::vector<std::string>& path,
                    size_t step, const std::string& walked, RecordDecoder& decoder,
                    std::optional<std::string>& record) {
  if (json::IsNull(first)) {
    record.reset();
    return {};
  }
  if (step == path.size()) {
    record.emplace();
    return decoder.Decode(reader, first, *record, nullptr);
  }
  if (first.kind != json::TokenKind::kBeginObject) {
    return Fail(WrongTypeError(json::TypeName(first), "object", walked.empty() ? "data" : walked));
  }
  record.reset();
  return reader.ForEachMember([&](const json::Token& key, const json::Token& value) -> Status {
    if (!json::KeyIs(key, path[step])) {
      if (auto skipped = reader.Skip(value); !skipped) return Fail(skipped.error());
      return {};
    }
    const std::string next = walked.empty() ? path[step] : walked + "." + path[step];
    return DecodeAtPath(reader, value, path, step + 1, next, decoder, record);
  });
}

Result<Json> ParseRecordText(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    return Fail(json::ExceptionText(e));
  }
}

}  // namespace

Error WrongTypeError(std::string_view got, std::string_view want, std::string_view path) {
  return Error(fmt::format("cannot decode {} of type {} into field {}", got, want, path));
}

Result<Json> DecodeRecordAt(std::string_view data, const std::vector<std::string>& path, const RecordShape& shape) {
  if (data.empty()) return Json(nullptr);
  json::Reader reader(data);
  Result<json::Token> first = reader.Next();
  if (!first) return Fail(first.error());
  RecordDecoder decoder(shape, json::kCompact, 0);
  std::optional<std::string> record;
  if (auto status = DecodeAtPath(reader, *first, path, 0, "", decoder, record); !status) return Fail(status.error());
  if (!record) return Json(nullptr);
  return ParseRecordText(*record);
}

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
