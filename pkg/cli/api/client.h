#pragma once

// The GraphQL client: one endpoint on one host, with its token and time
// limit. Each request is one POST, sent synchronously; the client never
// retries.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "pkg/cli/api/http_client.h"
#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"

namespace vrn::api {

class Client : public Sender {
 public:
  // host as DefaultHost gives it (a port allowed, normally no scheme); the
  // token may be empty; endpoint is a path beginning with "/". A time limit
  // of zero or less means none. An answer whose body, decoded, passes
  // `max_answer_bytes` fails (see HttpClient::Post).
  Client(std::string host, std::string token, std::string endpoint, std::chrono::nanoseconds timeout,
         size_t max_answer_bytes = kMaxAnswerBytes);

  // The whole body of the answer when its status is 200. Variables are a
  // JSON object, or null (or empty) for none.
  Result<std::string> DoRaw(std::string_view query, const Variables& variables = nullptr) override;

  const std::string& host() const { return host_; }
  const std::string& endpoint() const { return endpoint_; }

 private:
  std::string host_;
  std::string token_;
  std::string endpoint_;
  HttpClient http_client_;
};

}  // namespace vrn::api
