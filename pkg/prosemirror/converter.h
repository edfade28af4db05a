#pragma once

// The walk from Markdown to a rich-text document: cmark-gfm parses the text
// (CommonMark with the strikethrough extension only), and the syntax tree is
// handed to a sink node by node.

#include <string_view>

#include "pkg/cli/error/error.h"
#include "pkg/prosemirror/document_sink.h"

namespace vrn::prosemirror {

// Hands the document of the Markdown text to the sink, starting with the
// "doc" root. On failure the sink has been given part of a document only.
Status Convert(std::string_view markdown, DocumentSink& sink);

}  // namespace vrn::prosemirror
