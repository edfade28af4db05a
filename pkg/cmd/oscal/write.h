#pragma once

// How an OSCAL command hands over its document: JSON as vrn writes it
// (PrintJSON's text), to standard output or to the file of --out.

#include <functional>
#include <string>

#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/oscal/json_text.h"

namespace vrn::cmd::oscal {

// The document's text: indented by two blanks, members in the order made,
// with a line break at the end. The catalog and the POA&M are written as
// text from the start (JsonText), in the same layout.
Result<std::string> DocumentText(const cmdutil::Json& document);

// The text to standard output when `out` is empty, else replacing the file
// `out` with it.
Status WriteDocument(cmdutil::Factory& factory, const std::string& text, const std::string& out);

// The same for a text handed over in pieces: `write` gives them to the
// function it is passed (nothing is written when it fails before giving
// any; the file of `out` is left as it was when it fails at all).
Status WriteDocument(cmdutil::Factory& factory, const std::function<Status(const TextSpill&)>& write,
                     const std::string& out);

}  // namespace vrn::cmd::oscal
