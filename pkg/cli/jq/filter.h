#pragma once

// A jq filter over the JSON a command prints (--jq), as `jq -r` runs it:
// strings come out raw, every other value as compact JSON, one a line.

#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

struct jq_state;

namespace vrn::jq {

class Filter {
 public:
  // Loads libjq and compiles the expression. A filter that does not compile
  // fails with jq's own messages: "invalid jq filter: <messages>".
  static Result<Filter> Compile(std::string_view expression);

  // The filter's output for one JSON text, or its run-time error ("jq
  // filter failed: <message>"); on failure nothing of the output is given.
  Result<std::string> Apply(std::string_view json) const;

  // The compiled program; opaque to callers.
  struct State;

 private:
  explicit Filter(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace vrn::jq
