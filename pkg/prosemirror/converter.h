#pragma once

// The walk from Markdown to a rich-text document: cmark-gfm parses the text
// (CommonMark with the strikethrough extension only), and the syntax tree is
// handed to a sink node by node.

#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/prosemirror/document_sink.h"
#include "pkg/prosemirror/loss.h"

namespace vrn::prosemirror {

// Hands the document of the Markdown text to the sink, starting with the
// "doc" root. On failure the sink has been given part of a document only.
// When losses is not null, the first HTML block, which the document leaves
// out, is added to it, and the lines that GitHub Flavored Markdown cannot
// read otherwise to settled.
Status Convert(std::string_view markdown, DocumentSink& sink, std::vector<Loss>* losses = nullptr,
               SettledLines* settled = nullptr);

}  // namespace vrn::prosemirror
