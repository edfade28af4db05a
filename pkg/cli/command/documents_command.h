#pragma once

// The hidden command that lists the GraphQL documents of the whole tree:
// `<program> __documents` writes a JSON array of {"command": "<path>",
// "query": "<document>"}, one element per document, in tree order. The local
// platform's checks validate and run these texts, so what they check is what
// the commands send.

#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/command/command.h"

namespace vrn::command {

inline constexpr std::string_view kDocumentsRequest = "__documents";

// The list for the tree below `root`, the root included, as JSON text.
Result<std::string> DocumentsJSON(const Command& root);

std::unique_ptr<Command> NewDocumentsCommand();

}  // namespace vrn::command
