#include "pkg/prosemirror/encode.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "pkg/prosemirror/attrs.h"

namespace vrn::prosemirror {
namespace {

Node TextNode(std::string text, std::vector<Mark> marks = {}) {
  Node node(kTextNode);
  node.Text = std::move(text);
  node.Marks = std::move(marks);
  return node;
}

Node WithContent(std::string_view type, std::vector<Node> content, std::string attrs = {}) {
  Node node(type);
  node.Content = std::move(content);
  node.Attrs = std::move(attrs);
  return node;
}

std::string MarshalOrError(const Node& node) {
  auto text = Marshal(node);
  return text ? *text : "error: " + text.error().message();
}

TEST(MarshalTest, KeysInFieldOrderAndOmittedWhenEmpty) {
  LinkAttrs docs;
  docs.Href = "/docs";
  const Mark link{.Type = MarkType(kLinkMark), .Attrs = MarshalAttrs(docs).value()};
  const Mark bold{.Type = MarkType(kBoldMark), .Attrs = {}};
  CodeBlockAttrs no_language;
  OrderedListAttrs from_three;
  from_three.Start = 3;
  ImageAttrs picture;
  picture.Src = "a.png";

  const struct {
    Node node;
    std::string want;
  } cases[] = {
      {WithContent(kDocNode, {WithContent(kHeadingNode, {TextNode("Hello")},
                                          MarshalAttrs(HeadingAttrs{.Level = 1}).value())}),
       R"({"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]})"},
      {TextNode("see", {bold, link}),
       R"({"type":"text","marks":[{"type":"bold"},{"type":"link","attrs":{"href":"/docs","target":null,"rel":null,"class":null,"title":null}}],"text":"see"})"},
      {Node(kDocNode), R"({"type":"doc"})"},
      {WithContent(kHeadingNode, {}, MarshalAttrs(HeadingAttrs{.Level = 2}).value()),
       R"({"type":"heading","attrs":{"level":2}})"},
      {Node(kListItemNode), R"({"type":"listItem"})"},
      {WithContent(kCodeBlockNode, {}, MarshalAttrs(no_language).value()),
       R"({"type":"codeBlock","attrs":{"language":null}})"},
      {WithContent(kCodeBlockNode, {TextNode("a < b && c > d\n")}, MarshalAttrs(no_language).value()),
       R"({"type":"codeBlock","content":[{"type":"text","text":"a \u003c b \u0026\u0026 c \u003e d\n"}],"attrs":{"language":null}})"},
      {WithContent(kOrderedListNode, {Node(kListItemNode)}, MarshalAttrs(from_three).value()),
       R"({"type":"orderedList","content":[{"type":"listItem"}],"attrs":{"start":3,"type":null}})"},
      {WithContent(kImageNode, {}, MarshalAttrs(picture).value()),
       R"({"type":"image","attrs":{"src":"a.png","alt":null,"title":null}})"},
      {TextNode(""), R"({"type":"text","text":""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarshalOrError(c.node), c.want);
}

TEST(MarshalAttrsTest, WritesEveryKeyWithNullForAbsentValues) {
  CodeBlockAttrs code;
  code.Language = "c++";
  OrderedListAttrs list;
  list.Start = -5;
  list.Type = "a";
  ImageAttrs image;
  image.Src = "x\"y";
  image.Alt = "";
  image.Title = "T";
  LinkAttrs link;
  link.Href = "/a?b=1&c=<2>";
  link.Target = "_blank";
  link.Rel = "noopener";
  link.Class = "c";
  link.Title = "\u2028";

  EXPECT_EQ(MarshalAttrs(HeadingAttrs{.Level = 6}).value(), R"({"level":6})");
  EXPECT_EQ(MarshalAttrs(code).value(), R"({"language":"c++"})");
  EXPECT_EQ(MarshalAttrs(list).value(), R"({"start":-5,"type":"a"})");
  EXPECT_EQ(MarshalAttrs(image).value(), R"({"src":"x\"y","alt":"","title":"T"})");
  EXPECT_EQ(MarshalAttrs(link).value(),
            R"({"href":"/a?b=1\u0026c=\u003c2\u003e","target":"_blank","rel":"noopener","class":"c","title":"\u2028"})");
  EXPECT_EQ(MarshalAttrs(LinkAttrs{}).value(),
            R"({"href":"","target":null,"rel":null,"class":null,"title":null})");
}

TEST(MarshalTest, DeepTreesNeedNoStack) {
  constexpr int kDepth = 200000;
  Node root(kDocNode);
  Node* innermost = &root;
  for (int i = 0; i < kDepth; ++i) {
    innermost->Content.emplace_back(kBlockquoteNode);
    innermost = &innermost->Content.back();
  }
  std::string want = R"({"type":"doc")";
  for (int i = 0; i < kDepth; ++i) want += R"(,"content":[{"type":"blockquote")";
  for (int i = 0; i < kDepth; ++i) want += "}]";
  want += "}";
  EXPECT_EQ(MarshalOrError(root), want);
  // Leaving the scope destroys the tree, which must not recurse either.
}

}  // namespace
}  // namespace vrn::prosemirror
