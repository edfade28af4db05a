#include "pkg/cmd/cmdutil/format_time.h"

#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "pkg/cli/text/rfc3339.h"

namespace vrn::cmdutil {
namespace {

// English abbreviations whatever the locale says.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The zone's abbreviation; a zone that has none is shown by its offset.
std::string ZoneName(const std::tm& local) {
  if (local.tm_zone != nullptr && local.tm_zone[0] != '\0') return local.tm_zone;
  const long offset_minutes = std::labs(local.tm_gmtoff) / 60;
  return fmt::format("{}{:02}{:02}", local.tm_gmtoff < 0 ? '-' : '+', offset_minutes / 60,
                     offset_minutes % 60);
}

// The number with at least `width` digits, zeros in front ("{:0width}").
void AppendDigits(std::string& out, int value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
    --width;
  }
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

}  // namespace

std::string FormatTime(std::string_view timestamp) {
  auto parsed = text::ParseRFC3339(timestamp);
  if (!parsed) return std::string(timestamp);
  const auto instant = static_cast<std::time_t>(parsed->unix_seconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return std::string(timestamp);
  // Written by hand: a table of long lists formats one of these per row.
  std::string out = kMonths[local.tm_mon];
  out += ' ';
  AppendDigits(out, local.tm_mday, 2);
  out += ", ";
  AppendDigits(out, local.tm_year + 1900, 4);
  out += ' ';
  AppendDigits(out, local.tm_hour, 2);
  out += ':';
  AppendDigits(out, local.tm_min, 2);
  out += ' ';
  out += ZoneName(local);
  return out;
}

}  // namespace vrn::cmdutil
