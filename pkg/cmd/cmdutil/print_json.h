#pragma once

#include <ostream>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// The value as JSON indented by two blanks, members in the order held, with
// "<", ">", "&", U+2028 and U+2029 escaped, and a line break.
Status PrintJSON(std::ostream& out, const Json& value);

}  // namespace vrn::cmdutil
