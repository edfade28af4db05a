#include "pkg/cli/json/number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vrn::json {
namespace {

template <class T>
void AppendChars(std::string& out, T value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void AppendInteger(std::string& out, int64_t value) { AppendChars(out, value); }

void AppendUnsigned(std::string& out, uint64_t value) { AppendChars(out, value); }

Status AppendFloat(std::string& out, double value) {
  if (std::isnan(value)) return Fail("json: unsupported value: NaN");
  if (std::isinf(value)) return Fail("json: unsupported value: {}", value > 0 ? "+Inf" : "-Inf");

  // The shortest digits that read back as the same double, as "d.ddde-07".
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, result.ptr);
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);

  const double magnitude = std::fabs(value);
  if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
    out.append(text.substr(0, e + 1));
    out += exponent < 0 ? '-' : '+';
    AppendInteger(out, exponent < 0 ? -exponent : exponent);  // "e-7", not "e-07"
    return {};
  }

  // Plain notation from the same digits; the standard fixed format would
  // print every digit of the binary value instead (1.2345678901234568e20
  // as 123456789012345683968).
  std::string digits(text.substr(0, 1));
  if (e > 2) digits.append(text.substr(2, e - 2));
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
    out += digits;
    out.append(exponent + 1 - digits.size(), '0');
  } else {
    out.append(digits, 0, exponent + 1);
    out += '.';
    out.append(digits, exponent + 1);
  }
  return {};
}

}  // namespace vrn::json
