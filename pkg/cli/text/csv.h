#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::text {

// Splits one CSV record: fields separated by commas, a field may be quoted
// with double quotes (a doubled quote inside stands for one), blanks are kept.
// The empty text has no field at all.
Result<std::vector<std::string>> SplitCsv(std::string_view record);

}  // namespace vrn::text
