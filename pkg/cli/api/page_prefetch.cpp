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
    changed_.wait(lock, [&] { return stopping_ || (asked_ && !answer_); });
    // A guess is sent even when the prefetch goes before it went out, so
    // that what reaches the platform does not depend on timing; one under
    // way is finished, since the client cannot be left in a request.
    if (!asked_ || answer_) return;
    const Variables variables = *asked_;
    lock.unlock();
    Result<std::string> body = client_.DoRaw(query_, variables);
    lock.lock();
    answer_ = std::move(body);
    changed_.notify_all();
  }
}

Result<std::string> PagePrefetch::Fetch(const Variables& variables) {
  std::unique_lock lock(mutex_);
  if (asked_ && *asked_ != variables) {
    // A wrong guess: its answer is waited for, since the client is busy
    // with it, and thrown away.
    changed_.wait(lock, [&] { return answer_.has_value(); });
    asked_.reset();
    answer_.reset();
  }
  if (!asked_) {
    if (variables.is_object() && variables.contains("after") && variables["after"].is_string()) {
      cursors_.insert(variables["after"].get<std::string>());
    }
    asked_ = variables;
    changed_.notify_all();
  }
  changed_.wait(lock, [&] { return answer_.has_value(); });
  Result<std::string> body = std::move(*answer_);
  asked_.reset();
  answer_.reset();
  if (body) {
    if (std::optional<Variables> next = Guess(variables, *body)) {
      asked_ = std::move(*next);
      changed_.notify_all();
    }
  }
  return body;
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
