#include "pkg/prosemirror/encode.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "pkg/prosemirror/attrs.h"

namespace vrn::prosemirror {
namespace {

// The text an Encoder writes for the calls made on it.
std::string Encode(const std::function<void(DocumentSink&)>& calls) {
  std::string out;
  Encoder encoder(out);
  calls(encoder);
  return out;
}

// A node without content.
void Leaf(DocumentSink& sink, std::string_view type, std::string_view attrs = {}) {
  sink.Begin(type);
  sink.End({}, std::nullopt, attrs);
}

void Text(DocumentSink& sink, std::string_view text, std::span<const Mark> marks = {}) {
  sink.Begin(kTextNode);
  sink.End(marks, text, {});
}

TEST(EncoderTest, KeysInOrderAndOmittedWhenEmpty) {
  LinkAttrs docs;
  docs.Href = "/docs";
  const Mark marks[] = {Mark{.Type = MarkType(kBoldMark), .Attrs = {}},
                        Mark{.Type = MarkType(kLinkMark), .Attrs = MarshalAttrs(docs).value()}};
  const std::string level1 = MarshalAttrs(HeadingAttrs{.Level = 1}).value();
  const std::string no_language = MarshalAttrs(CodeBlockAttrs{}).value();
  OrderedListAttrs from_three;
  from_three.Start = 3;
  ImageAttrs picture;
  picture.Src = "a.png";

  const struct {
    std::function<void(DocumentSink&)> calls;
    std::string want;
  } cases[] = {
      {[&](DocumentSink& s) {
         s.Begin(kDocNode);
         s.Begin(kHeadingNode);
         Text(s, "Hello");
         s.End({}, std::nullopt, level1);
         s.End({}, std::nullopt, {});
       },
       R"({"type":"doc","content":[{"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}}]})"},
      {[&](DocumentSink& s) {
         s.Begin(kParagraphNode);
         Text(s, "see", marks);
         Leaf(s, kHardBreakNode);
         Text(s, "x");
         s.End({}, std::nullopt, {});
       },
       R"({"type":"paragraph","content":[{"type":"text","marks":[{"type":"bold"},{"type":"link","attrs":{"href":"/docs","target":null,"rel":null,"class":null,"title":null}}],"text":"see"},{"type":"hardBreak"},{"type":"text","text":"x"}]})"},
      {[&](DocumentSink& s) { Leaf(s, kDocNode); }, R"({"type":"doc"})"},
      {[&](DocumentSink& s) { Leaf(s, kHeadingNode, MarshalAttrs(HeadingAttrs{.Level = 2}).value()); },
       R"({"type":"heading","attrs":{"level":2}})"},
      {[&](DocumentSink& s) { Leaf(s, kCodeBlockNode, no_language); },
       R"({"type":"codeBlock","attrs":{"language":null}})"},
      {[&](DocumentSink& s) {
         s.Begin(kCodeBlockNode);
         Text(s, "a < b && c > d\n");
         s.End({}, std::nullopt, no_language);
       },
       R"({"type":"codeBlock","content":[{"type":"text","text":"a \u003c b \u0026\u0026 c \u003e d\n"}],"attrs":{"language":null}})"},
      {[&](DocumentSink& s) {
         s.Begin(kOrderedListNode);
         Leaf(s, kListItemNode);
         s.End({}, std::nullopt, MarshalAttrs(from_three).value());
       },
       R"({"type":"orderedList","content":[{"type":"listItem"}],"attrs":{"start":3,"type":null}})"},
      {[&](DocumentSink& s) { Leaf(s, kImageNode, MarshalAttrs(picture).value()); },
       R"({"type":"image","attrs":{"src":"a.png","alt":null,"title":null}})"},
      // A present text is written even when empty.
      {[&](DocumentSink& s) { Text(s, ""); }, R"({"type":"text","text":""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.calls), c.want);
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

}  // namespace
}  // namespace vrn::prosemirror
