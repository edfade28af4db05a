#pragma once

// The envelope of a GraphQL answer: {"data": ..., "errors": [{"message": ...}]}.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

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

// Fails when the answer carries GraphQL errors, with "GraphQL error: " and
// their messages joined with "; ".
Status CheckErrors(const Envelope& envelope);

}  // namespace vrn::api
