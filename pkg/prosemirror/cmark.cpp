#include "pkg/prosemirror/cmark.h"

#include <cmark-gfm-core-extensions.h>
#include <unistd.h>

#include <cstdlib>

namespace vrn::prosemirror {
namespace {

// No exception may cross the library's C frames, so the end comes here.
[[noreturn]] void OutOfMemory() {
  constexpr char kMessage[] = "Error: out of memory\n";
  (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

void* Calloc(size_t count, size_t size) {
  void* memory = std::calloc(count, size);
  if (memory == nullptr && count != 0 && size != 0) OutOfMemory();
  return memory;
}

void* Realloc(void* old, size_t size) {
  void* memory = std::realloc(old, size);
  if (memory == nullptr && size != 0) OutOfMemory();
  return memory;
}

cmark_mem kAllocator = {Calloc, Realloc, std::free};

}  // namespace

ParserPtr NewParser(int options) { return ParserPtr(cmark_parser_new_with_mem(options, &kAllocator)); }

cmark_syntax_extension* FindExtension(const char* name) {
  static const bool registered = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return true;
  }();
  (void)registered;
  return cmark_find_syntax_extension(name);
}

}  // namespace vrn::prosemirror
