#pragma once

// The HTTP client under the GraphQL client: one POST at a time, with TLS
// verification, one overall time limit per request, proxies from the
// environment and redirects followed the way HTTP clients usually follow
// them. The connection (and its TLS session) is kept between requests, so
// the pages of one list travel over one connection.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::api {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// Told true as each request goes out and false once it is over, answered
// or not (the terminal's spinner). Not told while requests are traced: the
// trace has standard error then. Set before the first request.
void SetRequestObserver(std::function<void(bool in_flight)> observer);

// The most an answer's body may hold once decoded: far above any page of a
// list, and low enough that a small compressed answer that decodes to
// gigabytes cannot take the machine's memory.
inline constexpr size_t kMaxAnswerBytes = size_t{256} << 20;

enum class TraceMode;
class RequestTrace;

class HttpClient {
 public:
  // A time limit of zero or less means none. An answer's body, decoded, may
  // hold at most `max_answer_bytes`. Nothing is loaded or contacted until
  // the first request. Requests are traced to standard error as VARNU_DEBUG
  // asks (see http_client_trace.h).
  explicit HttpClient(std::chrono::nanoseconds timeout, size_t max_answer_bytes = kMaxAnswerBytes);
  ~HttpClient();
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;

  // Posts the body with exactly the given headers and reads the whole
  // answer, whatever its status. Failures: "cannot create HTTP request: <cause>"
  // (unusable URL or header value, HTTP library missing), "cannot send HTTP
  // request: <cause>" (connection, TLS, redirects, time limit before the answer's
  // headers arrived) and "cannot read HTTP response: <cause>" (after they arrived).
  // A body that passes the size limit as it is decoded is not read further:
  // "cannot read HTTP response: the answer is larger than 256 MiB" (the
  // limit's figure).
  //
  // Answers are asked for in gzip, deflate or br, and decoded as they
  // arrive; one in any other content coding (zstd, whose decoder could hold
  // a window of 128 MiB beside the body) is not read: "cannot read HTTP
  // response: content coding "zstd" was not asked for".
  //
  // Redirects: at most 10; 301, 302 and 303 continue with a GET without the
  // body, 307 and 308 repeat the POST. The Authorization header goes only to
  // the scheme, host and port of the URL given here, never on to another.
  // A redirect from HTTPS to plain HTTP (or from either to any other scheme)
  // is refused: "cannot send HTTP request: refusing to follow a redirect
  // from https to http (<target>)", before anything goes to the target.
  // TLS is always verified; SSL_CERT_FILE and SSL_CERT_DIR name the trusted
  // certificates when set.
  Result<HttpResponse> Post(const std::string& url, const std::vector<HttpHeader>& headers,
                            std::string_view body);

 private:
  class Session;  // the libcurl handle, made for the first request

  Result<HttpResponse> Send(const std::string& url, const std::vector<HttpHeader>& headers,
                            std::string_view body, RequestTrace* trace);

  std::chrono::nanoseconds timeout_;
  size_t max_answer_bytes_;
  TraceMode trace_mode_;
  std::unique_ptr<Session> session_;
};

}  // namespace vrn::api
