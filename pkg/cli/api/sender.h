#pragma once

// What sends one GraphQL document and gives the answer's `data`: the Client
// in the program, a scripted stand-in in tests of code built on top of it.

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

  // The raw JSON text of the answer's `data` member, or the error of the
  // transport, the HTTP status or the GraphQL answer.
  virtual Result<std::string> Do(std::string_view query, const Variables& variables) = 0;
};

}  // namespace vrn::api
