#include "pkg/cli/api/http_client.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "pkg/cli/api/curl_library.h"
#include "pkg/cli/api/http_client_trace.h"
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

// What arrives for one request. Headers of interim answers (1xx) and of
// redirects that are followed pass by here too; only the final answer's
// complete headers mean that a later failure happened while reading it.
struct Receiver {
  std::string body;
  long status = 0;
  bool has_location = false;
  bool final_headers_complete = false;

  void OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      size_t space = line.find(' ');
      status = 0;
      if (space != std::string_view::npos) {
        std::from_chars(line.data() + space + 1, line.data() + line.size(), status);
      }
      has_location = false;
      final_headers_complete = false;
    } else if (StartsWithIgnoringCase(line, "location:")) {
      has_location = true;
    } else if (line == "\r\n" || line == "\n") {
      bool followed = status >= 300 && status < 400 && status != 304 && has_location;
      final_headers_complete = status >= 200 && !followed;
    }
  }
};

size_t OnHeader(char* data, size_t size, size_t count, void* receiver) {
  static_cast<Receiver*>(receiver)->OnHeaderLine(std::string_view(data, size * count));
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* receiver) {
  static_cast<Receiver*>(receiver)->body.append(data, size * count);
  return size * count;
}

// libcurl's verbose report, for the full trace: headers exactly as they
// went and came. Bodies as received are still chunked, so the trace takes
// the answer's body from what OnBody collected.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* trace) {
  if (trace == nullptr) return 0;
  std::string_view text(data, size);
  auto* request = static_cast<RequestTrace*>(trace);
  switch (type) {
    case CURLINFO_HEADER_OUT: request->OnHeaderOut(text); break;
    case CURLINFO_DATA_OUT: request->OnDataOut(text); break;
    case CURLINFO_HEADER_IN: request->OnHeaderIn(text); break;
    default: break;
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
  Result<HttpResponse> Post(const std::string& url, const std::vector<HttpHeader>& headers,
                            std::string_view body, RequestTrace* trace) {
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

    Receiver receiver;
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
    // Every content coding this libcurl was built with (gzip, deflate, and
    // br or zstd where present), decoded as the answer arrives: list pages
    // of JSON shrink several times over, which a slow link feels.
    curl_.easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");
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

HttpClient::HttpClient(std::chrono::nanoseconds timeout)
    : timeout_(timeout), trace_mode_(TraceModeFrom(std::getenv("VARNU_DEBUG"))) {}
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
  return session_->Post(url, headers, body, trace_mode_ == TraceMode::kFull ? trace : nullptr);
}

}  // namespace vrn::api
