#pragma once

// The parts of rich-text documents: the names of the node and mark types,
// and marks, which text nodes carry (bold, link, ...) with their attributes
// already encoded as JSON text.

#include <string>
#include <string_view>

namespace vrn::prosemirror {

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

}  // namespace vrn::prosemirror
