#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// The value as JSON indented by two blanks, members in the order held, with
// "<", ">", "&", U+2028 and U+2029 escaped, and a line break.
Status PrintJSON(std::ostream& out, const Json& value);

// What a --jq filter printed, made visible when `terminal` (standard output
// is one) as every human form is, and byte for byte otherwise; then the end
// the filter chose: `halt` is a success, `halt_error` an Error::Exit with
// its message and status.
Status PrintFilterOutcome(std::ostream& out, bool terminal, const jq::Outcome& outcome);

// The same text, or what the --jq filter makes of it (PrintFilterOutcome).
// A filter that fails writes nothing, so a script never reads half an answer.
Status PrintJSON(std::ostream& out, const Json& value, const Output& output);

// JSON text as PrintJSON writes it, given in pieces (a list's, made as its
// pages were read), or what the --jq filter makes of the whole.
Status PrintJSONText(std::ostream& out, const std::vector<std::string>& pieces, const Output& output);

// What a create, update, delete, add or remove prints: the answer's object
// as JSON when asked for, else the success line (with its line break). The
// change is made by then: when the JSON cannot be printed (the filter
// fails), the message begins with the success line's first line, so it
// names the record: "created risk R1 (Name), but jq: <message>".
Status PrintOutcome(std::ostream& out, const Output& output, const Json& answer, std::string_view line);

}  // namespace vrn::cmdutil
