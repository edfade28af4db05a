#pragma once

// The JSON writer: a value of the JSON library written as text with the
// escaping of escape.h and the numbers of number.h. Objects keep the order
// the value holds their members in: insertion order for ordered_json, sorted
// by name for json. Deep values are written without recursion.

#include <string>

#include <nlohmann/json.hpp>

#include "pkg/cli/error/error.h"

namespace vrn::json {

// Indentation for Write and Append: a negative count gives compact text,
// with no blank or line break between tokens.
inline constexpr int kCompact = -1;

// Appends the value's text. With indent >= 0 every member and element starts
// a line indented by `indent` blanks per level, a member's name is followed
// by ": ", and empty objects and arrays stay "{}" and "[]". Fails for NaN and
// infinite numbers and for binary values; `out` then holds a partial text.
Status Append(std::string& out, const nlohmann::ordered_json& value, int indent = kCompact);
Status Append(std::string& out, const nlohmann::json& value, int indent = kCompact);

// The value's text, as Append writes it.
Result<std::string> Write(const nlohmann::ordered_json& value, int indent = kCompact);
Result<std::string> Write(const nlohmann::json& value, int indent = kCompact);

}  // namespace vrn::json
