#pragma once

// The one error type of the program: a message, the error it wraps (so a
// caller can look inside, as a wrapped cause stays inspectable) and an
// optional kind that callers test for instead of comparing texts.

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace vrn {

class Error {
 public:
  Error() = default;
  explicit Error(std::string message, std::string kind = {})
      : message_(std::move(message)), kind_(std::move(kind)) {}

  const std::string& message() const { return message_; }
  const std::string& kind() const { return kind_; }
  // The wrapped error, or null when this error wraps nothing.
  const Error* cause() const { return cause_.get(); }

  // An end the program is asked for rather than a failure (a jq filter's
  // halt_error): the entry writes the message as it is, with no "Error: "
  // and no line break, and the program ends with the status, 0 included.
  // A caller that wraps it makes it an ordinary failure again.
  static Error Exit(int status, std::string message) {
    Error exit(std::move(message), std::string(kExit));
    exit.exit_status_ = status;
    return exit;
  }
  static constexpr std::string_view kExit = "exit";
  // The status the program ends with when this error ends it.
  int exit_status() const { return exit_status_; }

  // True when this error or any error it wraps has the given kind.
  bool Is(std::string_view kind) const {
    for (const Error* e = this; e != nullptr; e = e->cause()) {
      if (e->kind_ == kind) return true;
    }
    return false;
  }

  // "context: inner message", keeping the inner error as the cause. Comments
  // that quote a wrapped message write the inner part as <cause>.
  friend Error Wrap(std::string_view context, Error cause) {
    Error outer(fmt::format("{}: {}", context, cause.message_));
    outer.cause_ = std::make_shared<const Error>(std::move(cause));
    return outer;
  }

 private:
  std::string message_;
  std::string kind_;
  std::shared_ptr<const Error> cause_;
  int exit_status_ = 1;
};

Error Wrap(std::string_view context, Error cause);

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

// Shorthands for returning failures: `return Fail("bad {}", x);`
template <class... Args>
std::unexpected<Error> Fail(fmt::format_string<Args...> format, Args&&... args) {
  return std::unexpected(Error(fmt::format(format, std::forward<Args>(args)...)));
}
inline std::unexpected<Error> Fail(Error error) { return std::unexpected(std::move(error)); }
// A message made at run time, taken as it is.
inline std::unexpected<Error> Fail(const std::string& message) {
  return std::unexpected(Error(message));
}

}  // namespace vrn
