#pragma once

// What sends one GraphQL document and gives the answer: the Client in the
// program, a scripted stand-in in tests of code built on top of it.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "pkg/cli/error/error.h"

namespace vrn::api {

// The variables of a request: a JSON object, or null for none. Members are
// kept sorted by name, which is also the order they are sent in.
using Variables = nlohmann::json;

class Sender {
 public:
  virtual ~Sender() = default;

  // The whole body of the answer, or the error of the transport or the HTTP
  // status. Variables are a JSON object, or null for none.
  virtual Result<std::string> DoRaw(std::string_view query, const Variables& variables) = 0;

  // The raw JSON text of the answer's `data` member ("null" when null, empty
  // when absent), or the error of DoRaw or of the GraphQL answer: one that
  // carries errors fails with "GraphQL error: " and their messages joined
  // with "; ".
  Result<std::string> Do(std::string_view query, const Variables& variables);
};

}  // namespace vrn::api
