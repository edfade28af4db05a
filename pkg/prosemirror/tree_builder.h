#pragma once

// Builds the Node tree of the document it is handed.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pkg/prosemirror/document_sink.h"
#include "pkg/prosemirror/node.h"

namespace vrn::prosemirror {

class TreeBuilder final : public DocumentSink {
 public:
  void Begin(std::string_view type) override;
  void End(std::span<const Mark> marks, std::optional<std::string_view> text,
           std::string_view attrs) override;

  // The root, once every begun node has ended.
  Node TakeRoot() { return std::move(root_); }

 private:
  std::vector<Node> open_;  // the begun nodes, outermost first
  Node root_;
};

}  // namespace vrn::prosemirror
