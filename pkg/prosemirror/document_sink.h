#pragma once

// What the Markdown converter hands a document to, node by node in document
// order: the JSON encoder, which writes the text without building a tree.

#include <optional>
#include <span>
#include <string_view>

#include "pkg/prosemirror/node.h"

namespace vrn::prosemirror {

class DocumentSink {
 public:
  virtual ~DocumentSink() = default;

  // Starts a node; the nodes begun before its End are its content.
  virtual void Begin(std::string_view type) = 0;
  // Ends the node begun last, with the rest of its fields: marks (none:
  // empty), text (none: absent) and the attrs JSON text (none: empty).
  virtual void End(std::span<const Mark> marks, std::optional<std::string_view> text,
                   std::string_view attrs) = 0;
};

}  // namespace vrn::prosemirror
