#pragma once

// The rich-text document tree: typed nodes, where text nodes carry their
// text and marks (bold, link, ...), and nodes and marks may carry
// attributes, already encoded as JSON text.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrn::prosemirror {

// The name of a node's type ("paragraph"). A type of its own, so that a node
// type cannot be passed where a mark type is expected.
class NodeType {
 public:
  NodeType() = default;
  explicit NodeType(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  bool operator==(const NodeType&) const = default;

 private:
  std::string name_;
};

// The name of a mark's type ("bold").
class MarkType {
 public:
  MarkType() = default;
  explicit MarkType(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  bool operator==(const MarkType&) const = default;

 private:
  std::string name_;
};

// The node types the converter produces.
inline constexpr std::string_view kDocNode = "doc";
inline constexpr std::string_view kParagraphNode = "paragraph";
inline constexpr std::string_view kHeadingNode = "heading";
inline constexpr std::string_view kBlockquoteNode = "blockquote";
inline constexpr std::string_view kCodeBlockNode = "codeBlock";
inline constexpr std::string_view kBulletListNode = "bulletList";
inline constexpr std::string_view kOrderedListNode = "orderedList";
inline constexpr std::string_view kListItemNode = "listItem";
inline constexpr std::string_view kHorizontalRuleNode = "horizontalRule";
inline constexpr std::string_view kImageNode = "image";
inline constexpr std::string_view kHardBreakNode = "hardBreak";
inline constexpr std::string_view kTextNode = "text";

// The mark types the converter produces.
inline constexpr std::string_view kBoldMark = "bold";
inline constexpr std::string_view kItalicMark = "italic";
inline constexpr std::string_view kStrikeMark = "strike";
inline constexpr std::string_view kCodeMark = "code";
inline constexpr std::string_view kLinkMark = "link";

struct Mark {
  MarkType Type;
  std::string Attrs;  // compact JSON of the attribute record; empty for none

  bool operator==(const Mark&) const = default;
};

// Fields in the order of the keys of the node's JSON text. A node owns its
// children and its marks; no two nodes share a list.
struct Node {
  NodeType Type;
  std::vector<Node> Content;
  std::vector<Mark> Marks;
  std::optional<std::string> Text;  // absent is different from empty
  std::string Attrs;                // compact JSON of the attribute record; empty for none

  Node() = default;
  explicit Node(std::string_view type) : Type(type) {}
  Node(const Node&) = default;
  Node(Node&&) noexcept = default;
  Node& operator=(const Node&) = default;
  Node& operator=(Node&&) noexcept = default;
  // Takes the subtree apart without recursion: a document of many thousand
  // nested quotes or lists would otherwise exhaust the stack.
  ~Node();
};

}  // namespace vrn::prosemirror
