#include "pkg/prosemirror/cmark.h"

#include <cmark-gfm-core-extensions.h>

namespace vrn::prosemirror {

cmark_syntax_extension* FindExtension(const char* name) {
  static const bool registered = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return true;
  }();
  (void)registered;
  return cmark_find_syntax_extension(name);
}

}  // namespace vrn::prosemirror
