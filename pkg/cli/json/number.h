#pragma once

// Writing numbers as JSON: integers exactly, floating-point numbers in the
// shortest form that reads back as the same double.

#include <cstdint>
#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::json {

void AppendInteger(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);

// Plain decimal notation ("0.25", "100", "-0") for magnitudes from 1e-6 up to,
// not including, 1e21, exponent notation with at least one exponent digit
// ("1e+21", "1.5e-7") outside that range. NaN and the infinities have no JSON
// form: "json: unsupported value: NaN", "+Inf" or "-Inf".
Status AppendFloat(std::string& out, double value);

}  // namespace vrn::json
