#include "pkg/cli/jq/filter.h"

#include <climits>
#include <string_view>
#include <vector>

#include "pkg/cli/jq/jq_library.h"

namespace vrn::jq {

struct Filter::State {
  const JqLibrary* jq = nullptr;
  jq_state* state = nullptr;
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

std::string Joined(const std::vector<std::string>& messages) {
  std::string joined;
  for (const auto& message : messages) joined += (joined.empty() ? "" : "\n") + message;
  return joined;
}

}  // namespace

Result<Filter> Filter::Compile(std::string_view expression) {
  auto jq = LoadJq();
  if (!jq) return Fail(jq.error());
  auto state = std::make_shared<State>();
  state->jq = *jq;
  state->state = (*jq)->init();
  if (state->state == nullptr) return Fail("cannot start the jq library");
  (*jq)->set_error_cb(state->state, &CollectMessage, state.get());
  std::string text(expression);
  if ((*jq)->compile(state->state, text.c_str()) == 0) {
    if (state->messages.empty()) state->messages.push_back("cannot compile the filter");
    return Fail("invalid jq filter: {}", Joined(state->messages));
  }
  return Filter(std::move(state));
}

Result<std::string> Filter::Apply(std::string_view json) const {
  const JqLibrary& jq = *state_->jq;
  if (json.size() > static_cast<size_t>(INT_MAX)) return Fail("jq filter failed: input too large");
  jv input = jq.parse_sized(json.data(), static_cast<int>(json.size()));
  if (jq.get_kind(input) == JV_KIND_INVALID) {
    return Fail("jq filter failed: {}", MessageText(jq, jq.invalid_get_msg(input)));
  }
  jq.start(state_->state, input, 0);  // consumes the input
  std::string out;
  for (;;) {
    jv result = jq.next(state_->state);
    jv_kind kind = jq.get_kind(result);
    if (kind == JV_KIND_INVALID) {
      if (jq.invalid_has_msg(jq.copy(result))) {
        return Fail("jq filter failed: {}", MessageText(jq, jq.invalid_get_msg(result)));
      }
      jq.free(result);
      break;
    }
    if (kind == JV_KIND_STRING) {
      out.append(jq.string_value(result), static_cast<size_t>(jq.string_length_bytes(jq.copy(result))));
      jq.free(result);
    } else {
      jv dumped = jq.dump_string(result, 0);  // consumes the result
      out += jq.string_value(dumped);
      jq.free(dumped);
    }
    out += '\n';
  }
  return out;
}

}  // namespace vrn::jq
