#pragma once

// The objects of cmark-gfm, the Markdown parser: parsed documents, whose
// memory comes from an arena, and its syntax extensions by name.

#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace vrn::prosemirror {

struct IterDeleter {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};
using IterPtr = std::unique_ptr<cmark_iter, IterDeleter>;

// Memory handed out from a few large blocks and given back all at once: a
// parse makes a small allocation or two per node and per text, and freeing
// them one by one costs as much as parsing. The parser's functions take no
// context, so the innermost live arena of the thread serves them. Memory
// that runs out ends the program with "Error: out of memory" and status 1,
// as the programs' entry does (the library's own allocators abort).
struct ArenaBlock;

class Arena {
 public:
  Arena();
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* Allocate(size_t size);
  void* Resize(void* old, size_t size);
  void Release(void* memory);

 private:
  // Released memory, kept in the memory itself.
  struct Released {
    Released* next;
    size_t size;  // bytes, header included
  };

  unsigned char* FromBlock(size_t needed);

  ArenaBlock* last_ = nullptr;  // the block allocations come from; it links to the earlier ones
  Released* released_ = nullptr;
  unsigned char* reuse_ = nullptr;  // the rest of the released piece being cut up
  size_t reuse_left_ = 0;
  Arena* outer_;  // the arena that served the thread before this one
};

// The syntax tree of a Markdown text, with the memory that holds it.
class ParsedDocument {
 public:
  ParsedDocument(std::string_view markdown, int options,
                 std::initializer_list<cmark_syntax_extension*> extensions);
  ParsedDocument(const ParsedDocument&) = delete;
  ParsedDocument& operator=(const ParsedDocument&) = delete;

  cmark_node* root() const { return root_; }

 private:
  Arena arena_;
  cmark_node* root_;
};

// One of the library's own extensions: "strikethrough", "table",
// "tasklist". They live in a registry of the library's, for the whole
// process, which the first call fills.
cmark_syntax_extension* FindExtension(const char* name);

}  // namespace vrn::prosemirror
