#include "pkg/prosemirror/node.h"

namespace vrn::prosemirror {

Node::~Node() {
  if (Content.empty()) return;
  std::vector<Node> pending = std::move(Content);
  while (!pending.empty()) {
    Node node = std::move(pending.back());
    pending.pop_back();
    for (Node& child : node.Content) pending.push_back(std::move(child));
    // What is left are moved-from children, which own no children.
    node.Content.clear();
  }
}

}  // namespace vrn::prosemirror
