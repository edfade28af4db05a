#pragma once

// The envelope of a GraphQL answer: {"data": ..., "errors": [{"message": ...}]}.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cli/json/reader.h"

namespace vrn::api {

struct Envelope {
  // The `data` member's JSON text exactly as received: "null" when it is
  // null, empty when the member is absent.
  std::string data;
  // The `message` of every entry of `errors`, in order.
  std::vector<std::string> error_messages;
};

// Reads the envelope; other members are ignored, and a later member of the
// same name replaces an earlier one. A body that is not JSON, or whose
// members have the wrong shape (for example an HTML page), is an error. A
// bare null reads as an empty envelope.
Result<Envelope> ParseEnvelope(std::string_view body);

// Reads the value of `data` (the reader has just given its first token)
// while the envelope is read. It may stop anywhere inside the value: the rest
// is read for it. It is called once for each `data` member, none when absent.
using DataReader = std::function<void(json::Reader& reader, const json::Token& first)>;

// Reads the envelope in one pass, handing `data` to `read_data`, and gives the
// `message` of every entry of `errors`. Fails as ParseEnvelope does.
Result<std::vector<std::string>> ReadEnvelope(std::string_view body, const DataReader& read_data);

// Fails when the answer carries GraphQL errors, with "GraphQL error: " and
// their messages joined with "; ".
Status CheckErrors(const Envelope& envelope);
Status CheckErrors(const std::vector<std::string>& error_messages);

}  // namespace vrn::api
