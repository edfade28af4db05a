#include "pkg/cli/api/http_client.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <new>
#include <utility>

#include <fmt/format.h>

#include "pkg/cli/api/curl_library.h"
#include "pkg/cli/api/http_client_trace.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"

namespace vrn::api {
namespace {

// `prefix` is in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithIgnoringCase(text, lower);
}

// The content codings taken, each decoded with little memory of its own: a
// window of 32 KiB for gzip and deflate, at most 16 MiB for br. An answer
// in zstd may make its decoder keep a window of 128 MiB beside the body, so
// it is neither asked for nor taken.
bool IsTakenCoding(std::string_view coding) {
  for (std::string_view taken : {"identity", "gzip", "x-gzip", "deflate", "br"}) {
    if (EqualsIgnoringCase(coding, taken)) return true;
  }
  return false;
}

std::string_view TrimWhitespace(std::string_view text) {
  while (!text.empty() && std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos) {
    text.remove_suffix(1);
  }
  return text;
}

// A size as people read it: "256 MiB", "4 KiB", "1000 bytes".
std::string SizeText(size_t bytes) {
  if (bytes != 0 && bytes % (size_t{1} << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes != 0 && bytes % (size_t{1} << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

// What arrives for one request. Headers of interim answers (1xx) and of
// redirects that are followed pass by here too; only the final answer's
// complete headers mean that a later failure happened while reading it.
struct Receiver {
  explicit Receiver(size_t max_body) : max_body(max_body) {}

  std::string body;
  size_t max_body;
  bool body_too_large = false;
  bool out_of_memory = false;
  std::string refused_coding;  // of the final answer, which is then not read
  long status = 0;
  bool has_location = false;
  std::string codings;  // the Content-Encoding values of the answer, joined
  bool final_headers_complete = false;

  // Keeps the decoded data, or says that reading must stop: the body would
  // pass its limit, or there is no memory for it. The string grows to powers
  // of two and never past the limit, so that the bytes held stay within it:
  // left to itself it would grow half as much again past the limit, and
  // hold the old and the new copy at once while it moves.
  bool OnBodyData(std::string_view data) {
    if (data.size() > max_body - body.size()) {
      body_too_large = true;
      return false;
    }
    try {
      const size_t needed = body.size() + data.size();
      if (needed > body.capacity()) body.reserve(std::min(std::bit_ceil(needed), max_body));
      body.append(data);
    } catch (const std::bad_alloc&) {
      // No exception may cross libcurl, which is C.
      out_of_memory = true;
      return false;
    }
    return true;
  }

  // False once the final answer's headers are complete and name a content
  // coding that is not taken: its body is not read.
  bool OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      size_t space = line.find(' ');
      status = 0;
      if (space != std::string_view::npos) {
        std::from_chars(line.data() + space + 1, line.data() + line.size(), status);
      }
      has_location = false;
      codings.clear();
      final_headers_complete = false;
    } else if (StartsWithIgnoringCase(line, "location:")) {
      has_location = true;
    } else if (StartsWithIgnoringCase(line, "content-encoding:")) {
      codings += line.substr(line.find(':') + 1);
      codings += ',';
    } else if (line == "\r\n" || line == "\n") {
      bool followed = status >= 300 && status < 400 && status != 304 && has_location;
      final_headers_complete = status >= 200 && !followed;
      if (final_headers_complete) return CheckCodings();
    }
    return true;
  }

  bool CheckCodings() {
    for (std::string_view rest = codings; !rest.empty();) {
      const size_t comma = rest.find(',');
      std::string_view coding = TrimWhitespace(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (!coding.empty() && !IsTakenCoding(coding)) {
        refused_coding = coding;
        return false;
      }
    }
    return true;
  }
};

// Taking less than was given ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* receiver) {
  try {
    const bool go_on = static_cast<Receiver*>(receiver)->OnHeaderLine(std::string_view(data, size * count));
    return go_on ? size * count : 0;
  } catch (const std::bad_alloc&) {
    static_cast<Receiver*>(receiver)->out_of_memory = true;
    return 0;
  }
}

size_t OnBody(char* data, size_t size, size_t count, void* receiver) {
  const bool kept = static_cast<Receiver*>(receiver)->OnBodyData(std::string_view(data, size * count));
  return kept ? size * count : 0;
}

// libcurl's verbose report, for the full trace: headers exactly as they
// went and came. Bodies as received are still chunked, so the trace takes
// the answer's body from what OnBody collected.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* trace) {
  if (trace == nullptr) return 0;
  std::string_view text(data, size);
  auto* request = static_cast<RequestTrace*>(trace);
  try {
    switch (type) {
      case CURLINFO_HEADER_OUT: request->OnHeaderOut(text); break;
      case CURLINFO_DATA_OUT: request->OnDataOut(text); break;
      case CURLINFO_HEADER_IN: request->OnHeaderIn(text); break;
      default: break;
    }
  } catch (const std::bad_alloc&) {
    // A trace line lost; no exception may cross libcurl.
  }
  return 0;
}

// Whole milliseconds for libcurl, where 0 means no limit: a positive limit
// below one millisecond must not turn into none.
long TimeoutMilliseconds(std::chrono::nanoseconds timeout) {
  if (timeout <= std::chrono::nanoseconds::zero()) return 0;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
  return static_cast<long>(std::min<decltype(ms)>(ms, LONG_MAX));
}

// Header values may not hold line breaks or other control bytes (a tab
// aside): they would end the header line and start another one.
bool ValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
  });
}

// The scheme of an absolute URL, as written.
std::string_view Scheme(std::string_view url) { return url.substr(0, url.find(':')); }

const char* EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::function<void(bool)>& RequestObserver() {
  static std::function<void(bool)> observer;
  return observer;
}

}  // namespace

void SetRequestObserver(std::function<void(bool in_flight)> observer) {
  RequestObserver() = std::move(observer);
}

class HttpClient::Session {
 public:
  static Result<std::unique_ptr<Session>> Open(std::chrono::nanoseconds timeout, bool verbose) {
    Result<const CurlLibrary*> curl = LoadCurl();
    if (!curl) return Fail(curl.error());
    CURL* handle = (*curl)->easy_init();
    if (handle == nullptr) return Fail("cannot initialise the HTTP library");
    auto session = std::unique_ptr<Session>(new Session(**curl, handle));
    session->Configure(timeout, verbose);
    return session;
  }

  ~Session() { curl_.easy_cleanup(handle_); }

  // `trace`, when not null, hears libcurl's verbose report of this request.
  Result<HttpResponse> Post(const std::string& url, const std::vector<HttpHeader>& headers, std::string_view body,
                            size_t max_answer_bytes, RequestTrace* trace) {
    if (Status usable = CheckURL(url); !usable) return Fail(usable.error());
    std::vector<std::string> lines;
    for (const HttpHeader& header : headers) {
      if (!ValidHeaderValue(header.value)) {
        return Fail("cannot create HTTP request: invalid header field value for \"{}\"",
                    header.name);
      }
      lines.push_back(header.name + ": " + header.value);
    }
    // libcurl's own Accept and Expect headers would only add noise (and the
    // wait for a 100 Continue on larger bodies).
    lines.emplace_back("Accept:");
    lines.emplace_back("Expect:");
    curl_slist* list = HeaderList(lines);
    if (list == nullptr) return Fail("cannot create HTTP request: out of memory");

    // Once on HTTPS, a redirect may not lead to plain HTTP, where the body
    // (and whatever the answer says) would travel in clear.
    bool secure = StartsWithIgnoringCase(url, "https:");
    curl_.easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");

    Receiver receiver(max_answer_bytes);
    curl_.easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_.easy_setopt(handle_, CURLOPT_HTTPHEADER, list);
    curl_.easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_.easy_setopt(handle_, CURLOPT_POSTFIELDS, body.data());
    curl_.easy_setopt(handle_, CURLOPT_HEADERDATA, &receiver);
    curl_.easy_setopt(handle_, CURLOPT_WRITEDATA, &receiver);
    if (trace != nullptr) curl_.easy_setopt(handle_, CURLOPT_DEBUGDATA, trace);
    error_[0] = '\0';
    CURLcode sent = curl_.easy_perform(handle_);
    curl_.easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
    // libcurl reports again when it closes the connection, after the trace
    // is gone.
    if (trace != nullptr) curl_.easy_setopt(handle_, CURLOPT_DEBUGDATA, nullptr);
    curl_.slist_free_all(list);

    if (receiver.body_too_large) {
      return Fail("cannot read HTTP response: the answer is larger than {}", SizeText(max_answer_bytes));
    }
    if (receiver.out_of_memory) return Fail("cannot read HTTP response: out of memory");
    if (!receiver.refused_coding.empty()) {
      return Fail("cannot read HTTP response: content coding {} was not asked for",
                  text::Quote(receiver.refused_coding));
    }
    if (sent != CURLE_OK) {
      if (Status refused = RefusedRedirect(url, sent); !refused) return Fail(refused.error());
      std::string message = error_[0] != '\0' ? error_ : curl_.easy_strerror(sent);
      if (receiver.final_headers_complete) return Fail("cannot read HTTP response: {}", message);
      return Fail("cannot send HTTP request: {}", message);
    }
    HttpResponse response;
    curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(receiver.body);
    return response;
  }

 private:
  Session(const CurlLibrary& curl, CURL* handle) : curl_(curl), handle_(handle) {}

  void Configure(std::chrono::nanoseconds timeout, bool verbose) {
    curl_.easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_);
    curl_.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(handle_, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(timeout));
    curl_.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(handle_, CURLOPT_MAXREDIRS, 10L);
    // libcurl leaves a custom Authorization header out once a redirect leads
    // to another scheme, host or port, unless this is switched on.
    curl_.easy_setopt(handle_, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_.easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* file = EnvironmentValue("SSL_CERT_FILE")) {
      curl_.easy_setopt(handle_, CURLOPT_CAINFO, file);
    }
    if (const char* dir = EnvironmentValue("SSL_CERT_DIR")) {
      curl_.easy_setopt(handle_, CURLOPT_CAPATH, dir);
    }
    // The codings taken (IsTakenCoding) that this libcurl was built with,
    // decoded as the answer arrives: list pages of JSON shrink several times
    // over, which a slow link feels.
    if (std::string codings = OfferedCodings(); !codings.empty()) {
      curl_.easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, codings.c_str());
    }
    // A proxy's answer to CONNECT is not the platform's answer.
    curl_.easy_setopt(handle_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_.easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &OnBody);
    if (verbose) {
      curl_.easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, &OnDebug);
      curl_.easy_setopt(handle_, CURLOPT_DEBUGDATA, nullptr);
      curl_.easy_setopt(handle_, CURLOPT_VERBOSE, 1L);
    }
  }

  std::string OfferedCodings() {
    const curl_version_info_data* info = curl_.version_info(CURLVERSION_NOW);
    std::string codings;
    if (info != nullptr && (info->features & CURL_VERSION_LIBZ) != 0) codings = "deflate, gzip";
    if (info != nullptr && (info->features & CURL_VERSION_BROTLI) != 0) {
      codings += codings.empty() ? "br" : ", br";
    }
    return codings;
  }

  // libcurl calls a redirect to a scheme it may not follow an unsupported
  // protocol, which hides both the redirect and where it pointed.
  Status RefusedRedirect(std::string_view url, CURLcode sent) {
    long redirects = 0;
    char* target = nullptr;
    if (sent != CURLE_UNSUPPORTED_PROTOCOL ||
        curl_.easy_getinfo(handle_, CURLINFO_REDIRECT_COUNT, &redirects) != CURLE_OK ||
        redirects == 0 ||
        curl_.easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &target) != CURLE_OK ||
        target == nullptr) {
      return {};
    }
    return Fail("cannot send HTTP request: refusing to follow a redirect from {} to {} ({})",
                text::Visible(Scheme(url)), text::Visible(Scheme(target)), text::Visible(target));
  }

  Status CheckURL(const std::string& url) {
    CURLU* parsed = curl_.url();
    if (parsed == nullptr) return Fail("cannot create HTTP request: out of memory");
    CURLUcode code = curl_.url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    curl_.url_cleanup(parsed);
    if (code != CURLUE_OK) return Fail("cannot create HTTP request: {}", curl_.url_strerror(code));
    return {};
  }

  curl_slist* HeaderList(const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
      curl_slist* longer = curl_.slist_append(list, line.c_str());
      if (longer == nullptr) {
        curl_.slist_free_all(list);
        return nullptr;
      }
      list = longer;
    }
    return list;
  }

  const CurlLibrary& curl_;
  CURL* handle_;
  char error_[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(std::chrono::nanoseconds timeout, size_t max_answer_bytes)
    : timeout_(timeout), max_answer_bytes_(max_answer_bytes), trace_mode_(TraceModeFrom(std::getenv("VARNU_DEBUG"))) {}
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

Result<HttpResponse> HttpClient::Post(const std::string& url,
                                      const std::vector<HttpHeader>& headers,
                                      std::string_view body) {
  if (trace_mode_ == TraceMode::kOff) {
    const auto& observer = RequestObserver();
    if (!observer) return Send(url, headers, body, nullptr);
    observer(true);
    Result<HttpResponse> response = Send(url, headers, body, nullptr);
    observer(false);
    return response;
  }
  // Standard error is where commands write their notes too: the trace
  // stays in order with them.
  RequestTrace trace(trace_mode_, std::cerr, url, headers);
  const auto start = std::chrono::steady_clock::now();
  Result<HttpResponse> response = Send(url, headers, body, &trace);
  trace.Finish(response, std::chrono::steady_clock::now() - start);
  return response;
}

Result<HttpResponse> HttpClient::Send(const std::string& url,
                                      const std::vector<HttpHeader>& headers,
                                      std::string_view body, RequestTrace* trace) {
  if (session_ == nullptr) {
    Result<std::unique_ptr<Session>> opened =
        Session::Open(timeout_, trace_mode_ == TraceMode::kFull);
    if (!opened) return Fail(Wrap("cannot create HTTP request", opened.error()));
    session_ = std::move(*opened);
  }
  return session_->Post(url, headers, body, max_answer_bytes_, trace_mode_ == TraceMode::kFull ? trace : nullptr);
}

}  // namespace vrn::api
