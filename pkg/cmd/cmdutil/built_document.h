#pragma once

// The document of a --json request: one of the fixed documents with the
// record's selection set replaced by the fields asked for, laid out as the
// fixed documents are, so that the platform sees the same query with only
// those fields.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// The fields of the shape one a line, `indent` blanks in, a nested record
// followed by its own set two blanks further in and its closing brace.
std::string SelectionText(const RecordShape& shape, size_t indent);

// `document` with the selection set at `path` (steps as Command::Reads
// names them: "node", "... on Risk", "edges") holding the shape's fields in
// place of its own. A path that the document does not hold is an error:
// the documents are our own, so a unit test meets it first.
Result<std::string> ReplaceSelection(std::string_view document, const std::vector<std::string>& path,
                                     const RecordShape& shape);

}  // namespace vrn::cmdutil
