#include "pkg/cli/text/rfc3339.h"

#include <optional>

namespace vrn::text {
namespace {

// Reads exactly `count` decimal digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

Result<Timestamp> ParseRFC3339(std::string_view text) {
  auto fail = [&] { return Fail("cannot parse \"{}\" as an RFC 3339 time", text); };
  // 2027-03-31T09:00:00 is 19 characters; a zone follows.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return fail();
  }
  auto year = Digits(text, 0, 4);
  auto month = Digits(text, 5, 2);
  auto day = Digits(text, 8, 2);
  auto hour = Digits(text, 11, 2);
  auto minute = Digits(text, 14, 2);
  auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return fail();
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59) {
    return fail();
  }

  size_t pos = 19;
  int32_t nanoseconds = 0;
  if (text[pos] == '.') {
    size_t digits = 0;
    for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
      if (digits < 9) nanoseconds = nanoseconds * 10 + (text[pos] - '0');
    }
    if (digits == 0) return fail();
    for (; digits < 9; ++digits) nanoseconds *= 10;
  }

  int32_t offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    auto offset_hours = Digits(text, pos + 1, 2);
    auto offset_minutes = Digits(text, pos + 4, 2);
    if (!offset_hours || !offset_minutes || text[pos + 3] != ':' || *offset_hours > 23 ||
        *offset_minutes > 59) {
      return fail();
    }
    offset = (*offset_hours * 60 + *offset_minutes) * 60;
    if (text[pos] == '-') offset = -offset;
    pos += 6;
  } else {
    return fail();
  }
  if (pos != text.size()) return fail();

  const int64_t local_seconds = DaysFromCivil(*year, *month, *day) * 86400 + int64_t{*hour} * 3600 +
                                int64_t{*minute} * 60 + *second;
  return Timestamp{local_seconds - offset, nanoseconds, offset};
}

}  // namespace vrn::text
