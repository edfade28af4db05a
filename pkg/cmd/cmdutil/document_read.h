#pragma once

// The reads the shared flows record on their commands (Command::Reads): the
// fields of a record shape at a path of a document's answer.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmdutil {

// Every field the shape decodes, a nested one by its dotted path
// ("owner.fullName"), in declared order.
std::vector<std::string> FieldPaths(const RecordShape& shape);

// Records on the command that `document`'s answer is read at `path` for the
// fields of `shape`, of a record whose type is `declared` when it is given.
void AddRead(command::Command& command, std::string_view document, std::vector<std::string> path,
             const RecordShape& shape, const RecordType* declared = nullptr);

}  // namespace vrn::cmdutil
