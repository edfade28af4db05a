#pragma once

// A jq filter over the JSON a command prints (--jq), as `jq -r` runs it:
// strings come out raw, every other value as compact JSON, one a line.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

struct jq_state;

namespace vrn::jq {

// How a filter that called `halt` or `halt_error` ends the program, as jq
// ends it: the status (0 after `halt`, 5 unless `halt_error` is given one)
// and what goes to standard error (nothing after `halt`; the value given to
// `halt_error`, a string as it is and any other value as JSON and a line
// break, null as nothing).
struct Halt {
  int status = 0;
  std::string message;
};

// What a filter made of one input.
struct Outcome {
  std::string text;  // the values it gave, one a line
  // Set when it halted: the text holds what it gave before, and no further
  // input is to be filtered.
  std::optional<Halt> halt = std::nullopt;
};

class Filter {
 public:
  // Takes each line `debug` prints (["DEBUG:",<value>], without its line
  // break) as the filter runs.
  using DebugSink = std::function<void(std::string_view line)>;

  // Loads libjq and compiles the expression. A filter that does not compile
  // fails with jq's own messages: "invalid jq filter: <messages>"; one that
  // would load modules ("import", "include") is refused. Without a sink,
  // `debug` writes to standard error as jq does.
  static Result<Filter> Compile(std::string_view expression, DebugSink debug = nullptr);

  // The filter's outcome for one JSON text, or its run-time error, "jq:
  // <message>"; on failure nothing of the output is given. There is no
  // input beyond the one text: `input` fails as jq's does at the end of its
  // inputs, and `inputs` gives nothing.
  Result<Outcome> Apply(std::string_view json) const;

  // The compiled program; opaque to callers.
  struct State;

 private:
  explicit Filter(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace vrn::jq
