#pragma once

// The trace of requests that VARNU_DEBUG asks for, to see what went over the
// wire and how long it took. Traces end up in bug reports, so no credential
// shows: the credential of every Authorization and Proxy-Authorization
// header (whatever its scheme, "Bearer ****", "Basic ****") is replaced by
// "****" there and wherever its text appears again (URL, headers, bodies,
// messages); so are the values of Cookie and Set-Cookie, and the user and
// password of every URL ("https://****@host"). What the platform sent is
// shown with its control characters visible, since the trace goes to a
// terminal.

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/http_client.h"
#include "pkg/cli/error/error.h"

namespace vrn::api {

enum class TraceMode {
  kOff,
  // One line per request: method, URL, status, size of the answer's body and
  // the time it took, or the failure.
  kSummary,
  // The request headers as sent and the answer's headers as received (of
  // every redirect too), both bodies, JSON re-indented, then the summary line.
  kFull,
};

// The mode a value of VARNU_DEBUG asks for: "api" the full trace; unset,
// empty, "0" or "false" none; any other value ("1", "true") the summary.
TraceMode TraceModeFrom(const char* value);

// The trace of one request, written as it goes.
class RequestTrace {
 public:
  RequestTrace(TraceMode mode, std::ostream& out, std::string url,
               const std::vector<HttpHeader>& headers);

  // What the HTTP library reports in the full mode: request headers as sent
  // (a whole block), request body bytes, and the answer's header lines.
  void OnHeaderOut(std::string_view block);
  void OnDataOut(std::string_view data);
  void OnHeaderIn(std::string_view lines);

  // The answer's body and the summary line.
  void Finish(const Result<HttpResponse>& response, std::chrono::nanoseconds elapsed);

 private:
  void WriteRequestBody();
  // Masked wherever it appears from now on.
  void AddSecret(std::string_view secret);
  // Header lines with their credentials masked; those of `sent` lines are
  // masked from now on wherever they appear.
  std::string MaskHeaders(std::string_view lines, bool sent);
  // Masked, controls made visible, written out.
  void Write(std::string text);

  TraceMode mode_;
  std::ostream& out_;
  std::string url_;
  std::vector<std::string> secrets_;
  std::string request_body_;  // body bytes sent since the last header block
};

}  // namespace vrn::api
