#pragma once

// The records of a list, as the list decoder writes them (JSON text), made
// JSON values with the project's scanner. The records are decoded once from
// the answers already; nlohmann's parser, reading that text again a byte at a
// time, was the largest cost of a large document after its writing.

#include <string_view>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::oscal {

// The value of the JSON text, as cmdutil::ParseData gives it (members in
// text order; integers as integers); null for an empty text.
Result<cmdutil::Json> ParseRecords(std::string_view text);

}  // namespace vrn::cmd::oscal
