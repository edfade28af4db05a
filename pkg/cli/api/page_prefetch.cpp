#include "pkg/cli/api/page_prefetch.h"

namespace vrn::api {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Where the value of the last member `name` begins, or npos.
size_t LastValueOf(std::string_view body, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\"";
  const size_t at = body.rfind(key);
  if (at == std::string_view::npos) return at;
  size_t value = body.find_first_not_of(kBlanks, at + key.size());
  if (value == std::string_view::npos || body[value] != ':') return std::string_view::npos;
  return body.find_first_not_of(kBlanks, value + 1);
}

}  // namespace

std::optional<std::string> GuessNextCursor(std::string_view body) {
  const size_t more = LastValueOf(body, "hasNextPage");
  if (more == std::string_view::npos || body.substr(more, 4) != "true") return std::nullopt;
  const size_t start = LastValueOf(body, "endCursor");
  if (start == std::string_view::npos || body[start] != '"') return std::nullopt;
  bool escaped = false;
  for (size_t i = start + 1; i < body.size(); ++i) {
    if (body[i] == '"' && !escaped) {
      const std::string_view text = body.substr(start, i + 1 - start);
      if (text.find('\\') == std::string_view::npos) return std::string(text.substr(1, text.size() - 2));
      try {
        return nlohmann::json::parse(text).get<std::string>();
      } catch (const nlohmann::json::exception&) {
        return std::nullopt;
      }
    }
    escaped = !escaped && body[i] == '\\';
  }
  return std::nullopt;
}

PagePrefetch::PagePrefetch(Sender& client, std::string query)
    : client_(client), query_(std::move(query)), thread_([this] { Run(); }) {}

PagePrefetch::~PagePrefetch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PagePrefetch::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A guess is sent even when the prefetch goes before it went out, so
    // that what reaches the platform does not depend on timing; one under
    // way is finished, since the client cannot be left in a request.
    changed_.wait(lock, [&] { return stopping_ || asked_; });
    if (!asked_) return;
    const Variables variables = std::move(*asked_);
    asked_.reset();
    in_flight_ = variables;
    lock.unlock();
    Result<std::string> body = client_.DoRaw(query_, variables);
    lock.lock();
    // The caller takes the answer before: it is woken with it, and leaves
    // no other answer behind. Until this one is in, the request counts as
    // under way.
    changed_.wait(lock, [&] { return stopping_ || !answer_; });
    in_flight_.reset();
    Answer answer{variables, std::move(body)};
    // An answer the caller waits for is taken for sure: the page after it
    // is asked for here and now, without waiting for the caller to wake.
    if (waiting_for_ == variables && answer.body) {
      asked_ = Guess(variables, *answer.body);
      answer.guessed_from = true;
    }
    answer_ = std::move(answer);
    changed_.notify_all();
  }
}

Result<std::string> PagePrefetch::Fetch(const Variables& variables) {
  std::unique_lock lock(mutex_);
  const auto answered = [&] { return answer_ && answer_->variables == variables; };
  const bool coming = (asked_ && *asked_ == variables) || (in_flight_ && *in_flight_ == variables);
  if (!answered() && !coming) {
    // A wrong guess: it is sent and waited for all the same, since the
    // client is busy with it or about to be, and its answer thrown away
    // (any answer here is one to throw away).
    answer_.reset();
    changed_.notify_all();
    changed_.wait(lock, [&] { return !asked_ && !in_flight_; });
    answer_.reset();
    if (variables.is_object() && variables.contains("after") && variables["after"].is_string()) {
      cursors_.insert(variables["after"].get<std::string>());
    }
    asked_ = variables;
    changed_.notify_all();
  }
  waiting_for_ = variables;
  changed_.wait(lock, answered);
  waiting_for_.reset();
  Answer answer = std::move(*answer_);
  answer_.reset();
  if (answer.body && !answer.guessed_from) asked_ = Guess(variables, *answer.body);
  changed_.notify_all();
  return std::move(answer.body);
}

std::optional<Variables> PagePrefetch::Guess(const Variables& variables, std::string_view body) {
  if (!variables.is_object()) return std::nullopt;
  std::optional<std::string> cursor = GuessNextCursor(body);
  // A cursor asked for before leads back to pages given already: the walk
  // stops there, and a guess would be a request nobody takes.
  if (!cursor || !cursors_.insert(*cursor).second) return std::nullopt;
  Variables next = variables;
  next["after"] = *cursor;
  return next;
}

}  // namespace vrn::api
