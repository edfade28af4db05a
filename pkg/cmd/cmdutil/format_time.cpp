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

}  // namespace

std::string FormatTime(std::string_view timestamp) {
  auto parsed = text::ParseRFC3339(timestamp);
  if (!parsed) return std::string(timestamp);
  const auto instant = static_cast<std::time_t>(parsed->unix_seconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return std::string(timestamp);
  return fmt::format("{} {:02}, {:04} {:02}:{:02} {}", kMonths[local.tm_mon], local.tm_mday,
                     local.tm_year + 1900, local.tm_hour, local.tm_min, ZoneName(local));
}

}  // namespace vrn::cmdutil
