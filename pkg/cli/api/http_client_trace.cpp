#include "pkg/cli/api/http_client_trace.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "pkg/cli/json/reindent.h"
#include "pkg/cli/text/visible.h"

namespace vrn::api {
namespace {

constexpr std::string_view kMask = "****";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The credential of an Authorization or Proxy-Authorization value: what
// follows the scheme ("Bearer <token>", "Basic <user:password in base64>"),
// or the whole value when it names no scheme.
std::string_view Credential(std::string_view value) {
  size_t space = value.find(' ');
  if (space == std::string_view::npos) return value;
  std::string_view credential = value.substr(space + 1);
  while (credential.starts_with(' ')) credential.remove_prefix(1);
  return credential;
}

bool IsAuthorization(std::string_view name) {
  return EqualsIgnoringCase(name, "Authorization") || EqualsIgnoringCase(name, "Proxy-Authorization");
}

bool IsCookie(std::string_view name) {
  return EqualsIgnoringCase(name, "Cookie") || EqualsIgnoringCase(name, "Set-Cookie");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text with the user information of every URL in it ("scheme://user:
// password@host") masked. The authority ends where a path, query or
// fragment begins, or where the text around the URL does (a blank, a
// quote); its last "@" ends the user information, as URL parsers read it.
std::string MaskUserInfo(std::string text) {
  for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3)) {
    const size_t begin = at + 3;
    const size_t end = std::min(text.find_first_of("/?#\\ \t\r\n\"'<>`", begin), text.size());
    const size_t user_end = text.rfind('@', end - 1);
    if (user_end == std::string::npos || user_end <= begin) continue;
    text.replace(begin, user_end - begin, kMask);
  }
  return text;
}

// Every line of the text with the prefix, line endings as "\n"; a blank
// line is the prefix alone.
std::string PrefixLines(std::string_view prefix, std::string_view text) {
  std::string out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out += prefix;
    if (!line.empty()) fmt::format_to(std::back_inserter(out), " {}", line);
    out += '\n';
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

// A body re-indented when it is JSON, else as it is, ending with a line break.
std::string BodyText(std::string_view body) {
  std::ostringstream indented;
  std::string text = json::Reindent(body, indented) ? std::move(indented).str() : std::string(body);
  if (!text.empty() && !text.ends_with('\n')) text += '\n';
  return text;
}

}  // namespace

TraceMode TraceModeFrom(const char* value) {
  std::string_view mode = value != nullptr ? value : "";
  if (mode.empty() || mode == "0" || mode == "false") return TraceMode::kOff;
  return mode == "api" ? TraceMode::kFull : TraceMode::kSummary;
}

RequestTrace::RequestTrace(TraceMode mode, std::ostream& out, std::string url,
                           const std::vector<HttpHeader>& headers)
    : mode_(mode), out_(out), url_(std::move(url)) {
  for (const HttpHeader& header : headers) {
    if (IsAuthorization(header.name)) AddSecret(Credential(header.value));
  }
}

void RequestTrace::OnHeaderOut(std::string_view block) {
  WriteRequestBody();
  Write(PrefixLines(">", MaskHeaders(block, true)));
}

void RequestTrace::OnDataOut(std::string_view data) { request_body_.append(data); }

void RequestTrace::OnHeaderIn(std::string_view lines) {
  WriteRequestBody();
  Write(PrefixLines("<", MaskHeaders(lines, false)));
}

void RequestTrace::AddSecret(std::string_view secret) {
  if (secret.empty() || std::ranges::find(secrets_, secret) != secrets_.end()) return;
  secrets_.emplace_back(secret);
}

std::string RequestTrace::MaskHeaders(std::string_view lines, bool sent) {
  std::string out;
  while (!lines.empty()) {
    const size_t end = std::min(lines.find('\n'), lines.size());
    std::string_view line = lines.substr(0, end);
    std::string_view ending = lines.substr(end, 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
      ending = lines.substr(end - 1, 2);
    }
    lines.remove_prefix(std::min(end + 1, lines.size()));
    const size_t colon = std::min(line.find(':'), line.size());
    const std::string_view name = TrimBlanks(line.substr(0, colon));
    std::string_view value = line.substr(std::min(colon + 1, line.size()));
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    // "Bearer " with an empty token holds no credential.
    std::string_view secret;
    if (IsAuthorization(name)) secret = TrimBlanks(Credential(value));
    if (IsCookie(name)) secret = TrimBlanks(value);
    if (secret.empty()) {
      out += line;
    } else {
      // A credential sent, whatever its scheme, is masked wherever it would
      // appear again: libcurl makes some (a proxy's Basic) that no caller
      // gave. One that came in is masked here only, lest an answer name
      // "a" a credential and mask every "a" after it.
      if (sent && IsAuthorization(name)) AddSecret(secret);
      const size_t at = static_cast<size_t>(secret.data() - line.data());
      fmt::format_to(std::back_inserter(out), "{}{}{}", line.substr(0, at), kMask, line.substr(at + secret.size()));
    }
    out += ending;
  }
  return out;
}

void RequestTrace::Finish(const Result<HttpResponse>& response, std::chrono::nanoseconds elapsed) {
  WriteRequestBody();
  const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  if (!response) {
    Write(fmt::format("* POST {} failed: {} ({:.1f} ms)\n", url_, response.error().message(), ms));
    return;
  }
  if (mode_ == TraceMode::kFull) Write(BodyText(response->body));
  Write(fmt::format("* POST {} {} ({} bytes, {:.1f} ms)\n", url_, response->status,
                    response->body.size(), ms));
}

void RequestTrace::WriteRequestBody() {
  if (request_body_.empty()) return;
  Write(BodyText(request_body_));
  request_body_.clear();
}

void RequestTrace::Write(std::string text) {
  for (const std::string& secret : secrets_) {
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kMask.size())) {
      text.replace(at, secret.size(), kMask);
    }
  }
  out_ << text::Visible(MaskUserInfo(std::move(text)));
  out_.flush();
}

}  // namespace vrn::api
