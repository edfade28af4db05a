#pragma once

// Markdown to rich-text documents. The text is read as CommonMark with the
// strikethrough of GitHub Flavored Markdown (one or two tildes) and nothing
// else: tables, task lists, bare addresses and footnotes stay text. Every
// input converts; text is what CommonMark says it means (escapes resolved,
// entities decoded, a line break inside a paragraph is one blank), raw HTML
// blocks are dropped and inline HTML is kept as visible text.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/prosemirror/loss.h"

namespace vrn::prosemirror {

// The compact JSON text of the document of the Markdown text, a "doc" node
// holding the converted blocks, written as the syntax tree is walked: what
// both programs send and print. Errors read "cannot convert markdown to
// prosemirror: <why>".
Result<std::string> MarkdownToJSON(std::string_view markdown);

// The same text, and in losses what of the Markdown the document cannot
// hold: one entry per kind, at the line where it first occurs, in the order
// of the lines. Finding tables, task lists and footnotes costs a second
// parse of the text, unless every line that could hold one is code, HTML,
// a rule or a setext underline.
Result<std::string> MarkdownToJSON(std::string_view markdown, std::vector<Loss>& losses);

}  // namespace vrn::prosemirror
