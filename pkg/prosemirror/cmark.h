#pragma once

// Owning handles of the objects of cmark-gfm, the Markdown parser, and its
// syntax extensions by name.

#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <memory>

namespace vrn::prosemirror {

struct ParserDeleter {
  void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterDeleter {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};
using ParserPtr = std::unique_ptr<cmark_parser, ParserDeleter>;
using NodePtr = std::unique_ptr<cmark_node, NodeDeleter>;
using IterPtr = std::unique_ptr<cmark_iter, IterDeleter>;

// A parser whose memory, and that of every node it makes, comes from an
// allocator that ends the program with "Error: out of memory" and status 1
// when memory runs out, as the programs' entry does: the library's own
// allocator aborts.
ParserPtr NewParser(int options);

// One of the library's own extensions: "strikethrough", "table",
// "tasklist". They live in a registry of the library's, for the whole
// process, which the first call fills.
cmark_syntax_extension* FindExtension(const char* name);

}  // namespace vrn::prosemirror
