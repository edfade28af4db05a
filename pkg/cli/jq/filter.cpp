#include "pkg/cli/jq/filter.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "pkg/cli/jq/jq_library.h"
#include "pkg/cli/jq/module_directive.h"

namespace vrn::jq {

struct Filter::State {
  const JqLibrary* jq = nullptr;
  jq_state* state = nullptr;
  DebugSink debug;
  std::vector<std::string> messages;  // what jq reported while compiling
  ~State() {
    if (state != nullptr) jq->teardown(&state);
  }
};

namespace {

// The text of a message value, which jq gives as a string or as any value.
std::string MessageText(const JqLibrary& jq, jv message) {
  std::string text;
  if (jq.get_kind(message) == JV_KIND_STRING) {
    text.assign(jq.string_value(message), static_cast<size_t>(jq.string_length_bytes(jq.copy(message))));
    jq.free(message);
  } else {
    jv dumped = jq.dump_string(message, 0);  // consumes the message
    text = jq.string_value(dumped);
    jq.free(dumped);
  }
  return text;
}

// jq's messages without the "jq: error: " each starts with, and without the
// closing count ("jq: 1 compile error"), which the caller's own words replace.
void CollectMessage(void* data, jv message) {
  auto* state = static_cast<Filter::State*>(data);
  std::string text = MessageText(*state->jq, message);
  if (text.starts_with("jq: error: ")) {
    text.erase(0, std::string_view("jq: error: ").size());
  } else if (text.starts_with("jq: ") && text.find("compile error") != std::string::npos) {
    return;
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  state->messages.push_back(std::move(text));
}

// `debug`: the line jq's command line prints, with the value as compact JSON.
void WriteDebug(void* data, jv value) {
  auto* state = static_cast<Filter::State*>(data);
  jv dumped = state->jq->dump_string(value, 0);  // consumes the value
  try {
    const std::string line = std::string("[\"DEBUG:\",") + state->jq->string_value(dumped) + "]";
    if (state->debug) {
      state->debug(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  } catch (...) {
    // Nothing may unwind through libjq's C frames: the line is lost.
  }
  state->jq->free(dumped);
}

std::string Joined(const std::vector<std::string>& messages) {
  std::string joined;
  for (const auto& message : messages) joined += (joined.empty() ? "" : "\n") + message;
  return joined;
}

// The status jq's command line ends with after a halt: 0 after `halt`,
// otherwise the number given, cut to an integer of which the system keeps
// the low eight bits (-1 ends with 255). Its conversion of a number beyond
// an int gives INT_MIN on this machine, and so status 0.
int HaltStatus(const JqLibrary& jq, jv code) {
  int status = 5;  // not a number: jq's status for an unknown failure
  if (jq.get_kind(code) == JV_KIND_INVALID) {
    status = 0;
  } else if (jq.get_kind(code) == JV_KIND_NUMBER) {
    const double number = std::trunc(jq.number_value(code));
    status = number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) & 0xff : 0;
  }
  jq.free(code);
  return status;
}

// What jq's command line writes to standard error after a halt.
std::string HaltMessage(const JqLibrary& jq, jv message) {
  const jv_kind kind = jq.get_kind(message);
  if (kind == JV_KIND_INVALID || kind == JV_KIND_NULL) {
    jq.free(message);
    return {};
  }
  if (kind == JV_KIND_STRING) return MessageText(jq, message);
  return MessageText(jq, message) + "\n";
}

}  // namespace

Result<Filter> Filter::Compile(std::string_view expression, DebugSink debug) {
  if (auto directive = ModuleDirective(expression)) {
    return Fail("invalid jq filter: modules are not supported ({})", *directive);
  }
  auto jq = LoadJq();
  if (!jq) return Fail(jq.error());
  auto state = std::make_shared<State>();
  state->jq = *jq;
  state->debug = std::move(debug);
  state->state = (*jq)->init();
  if (state->state == nullptr) return Fail("cannot start the jq library");
  (*jq)->set_error_cb(state->state, &CollectMessage, state.get());
  (*jq)->set_debug_cb(state->state, &WriteDebug, state.get());
  // No input beyond the one text: `input` fails as at the end of jq's own
  // inputs (libjq's message is "break"), and `inputs` ends.
  (*jq)->set_input_cb(state->state, nullptr, nullptr);
  std::string text(expression);
  if ((*jq)->compile(state->state, text.c_str()) == 0) {
    if (state->messages.empty()) state->messages.push_back("cannot compile the filter");
    return Fail("invalid jq filter: {}", Joined(state->messages));
  }
  return Filter(std::move(state));
}

Result<Outcome> Filter::Apply(std::string_view json) const {
  const JqLibrary& jq = *state_->jq;
  if (json.size() > static_cast<size_t>(INT_MAX)) return Fail("jq: input too large");
  jv input = jq.parse_sized(json.data(), static_cast<int>(json.size()));
  if (jq.get_kind(input) == JV_KIND_INVALID) {
    return Fail("jq: {}", MessageText(jq, jq.invalid_get_msg(input)));
  }
  jq.start(state_->state, input, 0);  // consumes the input
  Outcome outcome;
  for (;;) {
    jv result = jq.next(state_->state);
    jv_kind kind = jq.get_kind(result);
    if (kind == JV_KIND_INVALID) {
      // As jq's command line looks: a halt first, then an error.
      if (jq.halted(state_->state)) {
        jq.free(result);
        outcome.halt = Halt{.status = HaltStatus(jq, jq.get_exit_code(state_->state)),
                            .message = HaltMessage(jq, jq.get_error_message(state_->state))};
        break;
      }
      if (jq.invalid_has_msg(jq.copy(result))) {
        return Fail("jq: {}", MessageText(jq, jq.invalid_get_msg(result)));
      }
      jq.free(result);
      break;
    }
    if (kind == JV_KIND_STRING) {
      outcome.text.append(jq.string_value(result), static_cast<size_t>(jq.string_length_bytes(jq.copy(result))));
      jq.free(result);
    } else {
      jv dumped = jq.dump_string(result, 0);  // consumes the result
      outcome.text += jq.string_value(dumped);
      jq.free(dumped);
    }
    outcome.text += '\n';
  }
  return outcome;
}

}  // namespace vrn::jq
