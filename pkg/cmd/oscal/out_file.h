#pragma once

// Writing a document to the file of --out: the file is replaced only once
// the whole text is on disk, so a failed or interrupted run leaves the old
// file (or none) in place, never half a document.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::oscal {

// Writes `text` to a temporary file beside `path`, flushes it and renames
// it over `path`. The file gets the mode a new file gets (0666 less the
// umask). Fails as "cannot write FILE: reason", leaving no temporary file.
Status ReplaceFile(const std::string& path, std::string_view text);

}  // namespace vrn::cmd::oscal
