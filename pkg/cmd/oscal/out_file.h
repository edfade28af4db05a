#pragma once

// Writing a document to the file of --out: the file is replaced only once
// the whole text is on disk, so a failed or interrupted run leaves the old
// file (or none) in place, never half a document.

#include <functional>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::oscal {

// Writes `text` to a temporary file beside `path`, flushes it and renames
// it over `path`. The file gets the mode a new file gets (0666 less the
// umask). Fails as "cannot write FILE: reason", leaving no temporary file.
Status ReplaceFile(const std::string& path, std::string_view text);

// The same for a text handed over in pieces: `write` gives them to the
// function it is passed. When it fails, the file is left as it was.
Status ReplaceFileWith(const std::string& path,
                       const std::function<Status(const std::function<void(std::string_view)>&)>& write);

}  // namespace vrn::cmd::oscal
