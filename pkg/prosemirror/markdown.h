#pragma once

// Markdown to rich-text documents. The text is read as CommonMark with the
// strikethrough of GitHub Flavored Markdown (one or two tildes) and nothing
// else: tables, task lists, bare addresses and footnotes stay text. Every
// input converts; text is what CommonMark says it means (escapes resolved,
// entities decoded, a line break inside a paragraph is one blank), raw HTML
// blocks are dropped and inline HTML is kept as visible text.

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"
#include "pkg/prosemirror/node.h"

namespace vrn::prosemirror {

// The document of the Markdown text: a "doc" node holding the converted
// blocks. Errors read "cannot convert markdown to prosemirror: <why>".
Result<Node> ParseMarkdown(std::string_view markdown);

// The compact JSON text of that document, written as the text is parsed,
// without building the tree: what both programs send and print, the same
// bytes as Marshal(ParseMarkdown(markdown)). Errors as ParseMarkdown's.
Result<std::string> MarkdownToJSON(std::string_view markdown);

}  // namespace vrn::prosemirror
