#include "pkg/prosemirror/tree_builder.h"

#include <string>
#include <utility>

namespace vrn::prosemirror {

void TreeBuilder::Begin(std::string_view type) { open_.emplace_back(type); }

void TreeBuilder::End(std::span<const Mark> marks, std::optional<std::string_view> text,
                      std::string_view attrs) {
  Node node = std::move(open_.back());
  open_.pop_back();
  node.Marks.assign(marks.begin(), marks.end());
  if (text) node.Text.emplace(*text);
  node.Attrs = attrs;
  if (open_.empty()) {
    root_ = std::move(node);
  } else {
    open_.back().Content.push_back(std::move(node));
  }
}

}  // namespace vrn::prosemirror
