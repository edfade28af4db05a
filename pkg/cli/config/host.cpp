#include "pkg/cli/config/host.h"

#include <algorithm>
#include <optional>

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"

namespace vrn::config {
namespace {

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool IsAlphaNumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool HasPrefixFoldingCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Every "%" starts a two-digit hexadecimal escape.
bool ValidEscapes(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 2 >= s.size() || !IsHex(s[i + 1]) || !IsHex(s[i + 2])) return false;
    i += 2;
  }
  return true;
}

bool ValidUserInfo(std::string_view s) {
  for (char c : s) {
    if (IsAlphaNumeric(c)) continue;
    switch (c) {
      case '-': case '.': case '_': case ':': case '~': case '!': case '$': case '&':
      case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
      case '%': case '@':
        continue;
      default:
        return false;
    }
  }
  return ValidEscapes(s);
}

// ASCII characters that may stand unescaped in a host name.
bool AllowedInHost(char c) {
  if (IsAlphaNumeric(c)) return true;
  switch (c) {
    case '-': case '_': case '.': case '~': case '!': case '$': case '&': case '\'':
    case '(': case ')': case '*': case '+': case ',': case ';': case '=': case ':':
    case '[': case ']': case '<': case '>': case '"':
      return true;
    default:
      return false;
  }
}

// Decodes a host's percent escapes. In a host name escapes may only stand
// for non-ASCII bytes, or for "%" itself; inside an IPv6 zone (in_zone) any
// byte may be escaped.
std::optional<std::string> UnescapeHost(std::string_view s, bool in_zone) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      if (i + 2 >= s.size() || !IsHex(s[i + 1]) || !IsHex(s[i + 2])) return std::nullopt;
      if (!in_zone && HexValue(s[i + 1]) < 8 && s.substr(i, 3) != "%25") return std::nullopt;
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80 && !in_zone && !AllowedInHost(c)) return std::nullopt;
    out += c;
  }
  return out;
}

// ":" followed by digits only, or nothing at all.
bool ValidOptionalPort(std::string_view port) {
  if (port.empty()) return true;
  if (port[0] != ':') return false;
  for (char c : port.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<std::string> ParseHost(std::string_view host) {
  if (host.starts_with('[')) {
    size_t close = host.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    if (!ValidOptionalPort(host.substr(close + 1))) return std::nullopt;
    size_t zone = host.substr(0, close).find("%25");
    if (zone == std::string_view::npos) return UnescapeHost(host, false);
    auto address = UnescapeHost(host.substr(0, zone), false);
    auto zone_id = UnescapeHost(host.substr(zone, close - zone), true);
    auto rest = UnescapeHost(host.substr(close), false);
    if (!address || !zone_id || !rest) return std::nullopt;
    return *address + *zone_id + *rest;
  }
  size_t colon = host.rfind(':');
  if (colon != std::string_view::npos && !ValidOptionalPort(host.substr(colon))) {
    return std::nullopt;
  }
  return UnescapeHost(host, false);
}

// The host and port of an absolute URL whose scheme is already known to be
// followed by "//", or nullopt when the URL does not parse.
std::optional<std::string> UrlHost(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  std::string_view fragment;
  if (size_t hash = url.find('#'); hash != std::string_view::npos) {
    fragment = url.substr(hash + 1);
    url = url.substr(0, hash);
  }
  if (!ValidEscapes(fragment)) return std::nullopt;
  // The query is taken as it is; the part after "scheme://" up to it holds
  // the authority and the path.
  url = url.substr(0, url.find('?'));
  std::string_view rest = url.substr(url.find("//") + 2);
  size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
  if (!ValidEscapes(path)) return std::nullopt;

  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    if (!ValidUserInfo(authority.substr(0, at))) return std::nullopt;
    authority = authority.substr(at + 1);
  }
  return ParseHost(authority);
}

// The text with the password of its user information, if any, as "****",
// as traces show credentials: "https://alice:****@host/x".
std::string MaskPassword(std::string_view text) {
  size_t start = text.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  const size_t end = std::min(text.find_first_of("/?#", start), text.size());
  const size_t at = text.substr(0, end).rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(text);
  const size_t colon = text.substr(0, at).find(':', start);
  if (colon == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, colon + 1)) + "****" + std::string(text.substr(at));
}

}  // namespace

Status CheckHostName(std::string_view host) {
  std::string_view name = host;
  if (HasPrefixFoldingCase(name, "http://")) name.remove_prefix(7);
  if (HasPrefixFoldingCase(name, "https://")) name.remove_prefix(8);
  while (name.ends_with('/')) name.remove_suffix(1);
  // ParseHost takes what a URL's host may hold, which is more than a host
  // name has room for ("@", "%" escapes are fine, blanks are not).
  const bool plain = !name.empty() && name.find_first_of("/?#@ \t\n\r\v\f") == std::string_view::npos &&
                     !text::HasControls(name) && ParseHost(name).has_value();
  if (plain) return {};
  return Fail("not a host name: {}", text::Quote(MaskPassword(host)));
}

std::string NormalizeHost(std::string_view host) {
  if (HasPrefixFoldingCase(host, "http://") || HasPrefixFoldingCase(host, "https://")) {
    if (auto parsed = UrlHost(host)) return *parsed;
  }
  while (host.ends_with('/')) host.remove_suffix(1);
  return std::string(host);
}

}  // namespace vrn::config
