#pragma once

// How an OSCAL command hands over its document: JSON as vrn writes it
// (PrintJSON's text), to standard output or to the file of --out.

#include <string>

#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmd::oscal {

// The document's text: indented by two blanks, members in the order made,
// with a line break at the end. The catalog and the POA&M are written as
// text from the start (JsonText), in the same layout.
Result<std::string> DocumentText(const cmdutil::Json& document);

// The text to standard output when `out` is empty, else replacing the file
// `out` with it.
Status WriteDocument(cmdutil::Factory& factory, const std::string& text, const std::string& out);

}  // namespace vrn::cmd::oscal
