#include "pkg/cli/text/duration.h"

#include <cstdint>
#include <optional>

#include "pkg/cli/text/quote.h"

namespace vrn::text {
namespace {

// Magnitudes are accumulated without sign up to 2^63, the size of the most
// negative duration; the positive limit is checked once at the end.
constexpr uint64_t kLimit = uint64_t{1} << 63;

std::optional<uint64_t> UnitNanoseconds(std::string_view unit) {
  if (unit == "ns") return 1;
  if (unit == "us" || unit == "\u00b5s" || unit == "\u03bcs") return 1'000;
  if (unit == "ms") return 1'000'000;
  if (unit == "s") return 1'000'000'000;
  if (unit == "m") return 60'000'000'000;
  if (unit == "h") return 3'600'000'000'000;
  return std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes leading digits into an integer; nullopt when it exceeds 2^63.
std::optional<uint64_t> LeadingInt(std::string_view& s) {
  uint64_t x = 0;
  size_t i = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (x > kLimit / 10) return std::nullopt;
    x = x * 10 + static_cast<uint64_t>(s[i] - '0');
    if (x > kLimit) return std::nullopt;
  }
  s.remove_prefix(i);
  return x;
}

// Consumes the digits of a fraction. Digits beyond what fits are skipped:
// they only add precision below a nanosecond.
struct Fraction {
  uint64_t digits = 0;
  double scale = 1;
};
Fraction LeadingFraction(std::string_view& s) {
  Fraction f;
  bool overflow = false;
  size_t i = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (overflow) continue;
    if (f.digits > (kLimit - 1) / 10) {
      overflow = true;
      continue;
    }
    uint64_t next = f.digits * 10 + static_cast<uint64_t>(s[i] - '0');
    if (next > kLimit) {
      overflow = true;
      continue;
    }
    f.digits = next;
    f.scale *= 10;
  }
  s.remove_prefix(i);
  return f;
}

}  // namespace

Result<std::chrono::nanoseconds> ParseDuration(std::string_view text) {
  auto invalid = [&] { return Fail("time: invalid duration {}", Quote(text)); };
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s == "0") return std::chrono::nanoseconds(0);
  if (s.empty()) return invalid();

  uint64_t total = 0;
  while (!s.empty()) {
    if (s[0] != '.' && !IsDigit(s[0])) return invalid();

    size_t before = s.size();
    std::optional<uint64_t> whole = LeadingInt(s);
    if (!whole) return invalid();
    bool has_whole = s.size() != before;

    Fraction fraction;
    bool has_fraction = false;
    if (!s.empty() && s[0] == '.') {
      s.remove_prefix(1);
      before = s.size();
      fraction = LeadingFraction(s);
      has_fraction = s.size() != before;
    }
    if (!has_whole && !has_fraction) return invalid();  // ".s", "-.s"

    size_t unit_end = 0;
    while (unit_end < s.size() && s[unit_end] != '.' && !IsDigit(s[unit_end])) ++unit_end;
    if (unit_end == 0) return Fail("time: missing unit in duration {}", Quote(text));
    std::string_view unit_text = s.substr(0, unit_end);
    s.remove_prefix(unit_end);
    std::optional<uint64_t> unit = UnitNanoseconds(unit_text);
    if (!unit) {
      return Fail("time: unknown unit {} in duration {}", Quote(unit_text), Quote(text));
    }

    if (*whole > kLimit / *unit) return invalid();
    uint64_t value = *whole * *unit;
    if (fraction.digits > 0) {
      // A double keeps fractions of an hour exact to the nanosecond.
      value += static_cast<uint64_t>(static_cast<double>(fraction.digits) *
                                     (static_cast<double>(*unit) / fraction.scale));
      if (value > kLimit) return invalid();
    }
    if (value > kLimit - total) return invalid();
    total += value;
  }
  if (negative) {
    // -2^63 is representable; negate in unsigned arithmetic to reach it.
    return std::chrono::nanoseconds(static_cast<int64_t>(~total + 1));
  }
  if (total > kLimit - 1) return invalid();
  return std::chrono::nanoseconds(static_cast<int64_t>(total));
}

}  // namespace vrn::text
