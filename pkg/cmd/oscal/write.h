#pragma once

// How an OSCAL command hands over its document: JSON as vrn writes it
// (PrintJSON's text), to standard output or to the file of --out.

#include <string>

#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::oscal {

// The document's text: indented by two blanks, members in the order made,
// with a line break at the end.
Result<std::string> DocumentText(const cmdutil::Json& document);

// To standard output when `out` is empty, else replacing the file `out`
// once the whole text is written.
Status WriteDocument(cmdutil::Factory& factory, const cmdutil::Json& document, const std::string& out);

}  // namespace vrn::cmd::oscal
