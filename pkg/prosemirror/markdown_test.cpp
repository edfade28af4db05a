#include "pkg/prosemirror/markdown.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::prosemirror {

void PrintTo(const Loss& loss, std::ostream* out) { *out << "line " << loss.line << ": " << Describe(loss.kind); }

namespace {

struct ConversionCase {
  std::string markdown;
  std::string content;  // the JSON of the doc's "content" list, without brackets
};

// Shorthands for the JSON of the common nodes and marks.
std::string Text(std::string_view text) { return R"({"type":"text","text":")" + std::string(text) + R"("})"; }
std::string Marked(std::string_view marks, std::string_view text) {
  return R"({"type":"text","marks":[)" + std::string(marks) + R"(],"text":")" + std::string(text) + R"("})";
}
std::string Paragraph(std::string_view content) {
  return R"({"type":"paragraph","content":[)" + std::string(content) + "]}";
}
std::string Link(std::string_view href, std::string_view title = "null") {
  return R"({"type":"link","attrs":{"href":")" + std::string(href) +
         R"(","target":null,"rel":null,"class":null,"title":)" + std::string(title) + "}}";
}
std::string Item(std::string_view content) {
  return R"({"type":"listItem","content":[)" + std::string(content) + "]}";
}
const std::string kBold = R"({"type":"bold"})";
const std::string kItalic = R"({"type":"italic"})";
const std::string kStrike = R"({"type":"strike"})";
const std::string kCode = R"({"type":"code"})";
const std::string kBreak = R"({"type":"hardBreak"})";

std::string Document(std::string_view content) {
  if (content.empty()) return R"({"type":"doc"})";
  return R"({"type":"doc","content":[)" + std::string(content) + "]}";
}

void ExpectConversions(const std::vector<ConversionCase>& cases) {
  for (const auto& c : cases) {
    auto json = MarkdownToJSON(c.markdown);
    ASSERT_TRUE(json.has_value()) << c.markdown << ": " << json.error().message();
    EXPECT_EQ(*json, Document(c.content)) << "markdown: " << c.markdown;
  }
}

TEST(MarkdownTest, Blocks) {
  ExpectConversions({
      {"# Hello", R"({"type":"heading","content":[{"type":"text","text":"Hello"}],"attrs":{"level":1}})"},
      {"###### six\n####### seven",
       R"({"type":"heading","content":[{"type":"text","text":"six"}],"attrs":{"level":6}},)" +
           Paragraph(Text("####### seven"))},
      {"Title\n=====\n\nSub\n---",
       R"({"type":"heading","content":[{"type":"text","text":"Title"}],"attrs":{"level":1}},)"
       R"({"type":"heading","content":[{"type":"text","text":"Sub"}],"attrs":{"level":2}})"},
      {"#", R"({"type":"heading","attrs":{"level":1}})"},
      {"> a\n> b", R"({"type":"blockquote","content":[)" + Paragraph(Text("a b")) + "]}"},
      {">", R"({"type":"blockquote"})"},
      {"***\n---", R"({"type":"horizontalRule"},{"type":"horizontalRule"})"},
      {"", ""},
      {"\n  \n\n", ""},
      {"<div>\n*hi*\n</div>\n\n<!-- note -->", ""},
      {"<div>\nx\n</div>\n\nafter", Paragraph(Text("after"))},
  });
}

TEST(MarkdownTest, CodeBlocks) {
  ExpectConversions({
      {"```text wrap\nx\n```",
       R"({"type":"codeBlock","content":[{"type":"text","text":"x\n"}],"attrs":{"language":"text"}})"},
      {"```\nx\n```", R"({"type":"codeBlock","content":[{"type":"text","text":"x\n"}],"attrs":{"language":null}})"},
      {"```\n```", R"({"type":"codeBlock","attrs":{"language":null}})"},
      // Tabs do not end the language; escapes and references in it are resolved.
      {"```a\tb c\n```", R"({"type":"codeBlock","attrs":{"language":"a\tb"}})"},
      {"~~~ c&#43;\\+ more\n~~~", R"({"type":"codeBlock","attrs":{"language":"c++"}})"},
      {"```\n<a> & \"b\"", R"({"type":"codeBlock","content":[{"type":"text","text":"\u003ca\u003e \u0026 \"b\"\n"}],"attrs":{"language":null}})"},
      {"    a\n\n    b\n\n\n",
       R"({"type":"codeBlock","content":[{"type":"text","text":"a\n\nb\n"}],"attrs":{"language":null}})"},
  });
}

TEST(MarkdownTest, Lists) {
  const std::string a = Item(Paragraph(Text("a")));
  const std::string b = Item(Paragraph(Text("b")));
  ExpectConversions({
      {"- a\n- b", R"({"type":"bulletList","content":[)" + a + "," + b + "]}"},
      {"- a\n\n- b", R"({"type":"bulletList","content":[)" + a + "," + b + "]}"},
      {"+ a\n* b",
       R"({"type":"bulletList","content":[)" + a + R"(]},{"type":"bulletList","content":[)" + b + "]}"},
      {"3. a\n4. b", R"({"type":"orderedList","content":[)" + a + "," + b + R"(],"attrs":{"start":3,"type":null}})"},
      {"0. a", R"({"type":"orderedList","content":[)" + a + R"(],"attrs":{"start":0,"type":null}})"},
      {"1) a", R"({"type":"orderedList","content":[)" + a + R"(],"attrs":{"start":1,"type":null}})"},
      {"-\n- b", R"({"type":"bulletList","content":[{"type":"listItem"},)" + b + "]}"},
      {"1. a\n   ```\n   c\n   ```\n2. > b",
       R"({"type":"orderedList","content":[{"type":"listItem","content":[)" + Paragraph(Text("a")) +
           R"(,{"type":"codeBlock","content":[{"type":"text","text":"c\n"}],"attrs":{"language":null}}]},)" +
           R"({"type":"listItem","content":[{"type":"blockquote","content":[)" + Paragraph(Text("b")) +
           R"(]}]}],"attrs":{"start":1,"type":null}})"},
  });
}

TEST(MarkdownTest, TextAndBreaks) {
  ExpectConversions({
      // A soft line break is one blank, and the runs merge into one node.
      {"Hello\nworld", Paragraph(Text("Hello world"))},
      {"a  \nb", Paragraph(Text("a") + "," + kBreak + "," + Text("b"))},
      {"a\\\nb", Paragraph(Text("a") + "," + kBreak + "," + Text("b"))},
      // A hard break after an inline element is kept, and takes no marks.
      {"*a*  \nb", Paragraph(Marked(kItalic, "a") + "," + kBreak + "," + Text("b"))},
      {"**a  \nb**", Paragraph(Marked(kBold, "a") + "," + kBreak + "," + Marked(kBold, "b"))},
      {"a  ", Paragraph(Text("a"))},
      {"a\\", Paragraph(Text(R"(a\\)"))},
      {"\\*not\\* &sect; &#167; &#xA7; &lt;b&gt; &amp;",
       Paragraph(Text(R"(*not* § § § \u003cb\u003e \u0026)"))},
      {"a\tb \u2028 \x7f \x01", Paragraph(Text("a\\tb \\u2028 \x7f \\u0001"))},
      {std::string("a\0b", 3), Paragraph(Text("a\uFFFDb"))},
      {"a\xFF" "b", Paragraph(Text(R"(a\ufffdb)"))},
      // Inline HTML is visible text with the active marks.
      {"<b>word</b> *<i>x</i>*",
       Paragraph(Text(R"(\u003cb\u003eword\u003c/b\u003e )") + "," +
                 Marked(kItalic, R"(\u003ci\u003ex\u003c/i\u003e)"))},
      {"a <span\nclass=\"x\">b</span>",
       Paragraph(Text(R"(a \u003cspan\nclass=\"x\"\u003eb\u003c/span\u003e)"))},
  });
}

TEST(MarkdownTest, Marks) {
  const std::string link = Link("/u");
  ExpectConversions({
      {"**a** *b* _c_ __d__",
       Paragraph(Marked(kBold, "a") + "," + Text(" ") + "," + Marked(kItalic, "b") + "," + Text(" ") + "," +
                 Marked(kItalic, "c") + "," + Text(" ") + "," + Marked(kBold, "d"))},
      {"x ~a~ ~~b~~ ~~~c~~~ ~~d~ ~e~~",
       Paragraph(Text("x ") + "," + Marked(kStrike, "a") + "," + Text(" ") + "," + Marked(kStrike, "b") + "," +
                 Text(" ~~~c~~~ ~~d~ ~e~~"))},
      {"***a***", Paragraph(Marked(kItalic + "," + kBold, "a"))},
      // Marks list outermost first; code is always last.
      {"*x [y **z**](/u)*",
       Paragraph(Marked(kItalic, "x ") + "," + Marked(kItalic + "," + link, "y ") + "," +
                 Marked(kItalic + "," + link + "," + kBold, "z"))},
      {"[`c` d](/u \"t\")", Paragraph(Marked(Link("/u", R"("t")") + "," + kCode, "c") + "," +
                                      Marked(Link("/u", R"("t")"), " d"))},
      {"~~**`c`**~~", Paragraph(Marked(kStrike + "," + kBold + "," + kCode, "c"))},
      // A mark already active is not pushed again.
      {"**a **b** c** *a _b_ c*",
       Paragraph(Marked(kBold, "a b c") + "," + Text(" ") + "," + Marked(kItalic, "a b c"))},
      {"[a <http://x> b](/u)", Paragraph(Marked(link, "a http://x b"))},
      // Adjacent runs merge when their marks are equal, and only then.
      {"*a*b", Paragraph(Marked(kItalic, "a") + "," + Text("b"))},
      {"*a*_b_", Paragraph(Marked(kItalic, "ab"))},
      {"*a\nb*", Paragraph(Marked(kItalic, "a b"))},
  });
}

TEST(MarkdownTest, LinksAndImages) {
  ExpectConversions({
      {"[a\nb](/u)", Paragraph(Marked(Link("/u"), "a b"))},
      {"[a](/u\\_v?x=1&amp;y=2 \"t &quot;q&quot;\")",
       Paragraph(Marked(Link(R"(/u_v?x=1\u0026y=2)", R"("t \"q\"")"), "a"))},
      // Reference definitions resolve wherever they stand and give no node.
      {"[x] and [Y][]\n\n> [x]: /a \"T\"\n\n- [y]: /b",
       Paragraph(Marked(Link("/a", R"("T")"), "x") + "," + Text(" and ") + "," + Marked(Link("/b"), "Y")) +
           R"(,{"type":"blockquote"},{"type":"bulletList","content":[{"type":"listItem"}]})"},
      {"[x]: /u", ""},
      {"<https://a.b/c?d=1&e=2> <me@ex.com>",
       Paragraph(Marked(Link(R"(https://a.b/c?d=1\u0026e=2)"), R"(https://a.b/c?d=1\u0026e=2)") + "," + Text(" ") +
                 "," + Marked(Link("mailto:me@ex.com"), "me@ex.com"))},
      // A link that holds nothing gives nothing; its neighbours merge.
      {"[](/u)", R"({"type":"paragraph"})"},
      {"a[](/u)b", Paragraph(Text("ab"))},
      // Alt text is the plain text of the whole description.
      {"![a *b* `c` [d](e) <i>\nf](s \"t\")",
       Paragraph(R"({"type":"image","attrs":{"src":"s","alt":"a b c d \u003ci\u003e f","title":"t"}})")},
      {"![](s)", Paragraph(R"({"type":"image","attrs":{"src":"s","alt":null,"title":null}})")},
      // Images take no marks, even inside a link or emphasis.
      {"[![i](s)](/u) *![j](t)*",
       Paragraph(R"({"type":"image","attrs":{"src":"s","alt":"i","title":null}},)" + Text(" ") +
                 R"(,{"type":"image","attrs":{"src":"t","alt":"j","title":null}})")},
  });
}

TEST(MarkdownTest, UnsafeAddressesLoseTheLink) {
  const std::string png = R"({"type":"image","attrs":{"src":"DATA:Image/WebP,x","alt":"i","title":null}})";
  ExpectConversions({
      // The link text stays, with the marks around and inside it.
      {"[a](javascript:alert(1))", Paragraph(Text("a"))},
      {"*x [y **z**](JavaScript:x) w*",
       Paragraph(Marked(kItalic, "x y ") + "," + Marked(kItalic + "," + kBold, "z") + "," +
                 Marked(kItalic, " w"))},
      {"[a](vbscript:x) [b](FILE:///etc/passwd) [c](data:text/html,x) [d](data:image/svg+xml,x)",
       Paragraph(Text("a b c d"))},
      {"<javascript:alert(1)> <File:x>", Paragraph(Text("javascript:alert(1) File:x"))},
      // Blanks and controls before the scheme, tabs and line breaks inside it.
      {"[a](&#1;&#32;javascript:x) [b](java&#9;scr&#10;ipt&#13;:x) [c](data&#9;:image/png&#10;x,y)",
       Paragraph(Text("a b c"))},
      // An image becomes its alt text, with the active marks; no alt, nothing.
      {"![alt *b*](javascript:x)", Paragraph(Text("alt b"))},
      {"a![](file:x)b **![i](vbscript:x)**", Paragraph(Text("ab ") + "," + Marked(kBold, "i"))},
      {"[![i](javascript:x)](/u)", Paragraph(Marked(Link("/u"), "i"))},
      // Raster images in data addresses, and look-alikes that are no scheme.
      {"[a](data:image/png;base64,AA) ![i](DATA:Image/WebP,x)",
       Paragraph(Marked(Link("data:image/png;base64,AA"), "a") + "," + Text(" ") + "," + png)},
      {"[a](<data: image/gif ;x,y>) [b](data:image/pngx,x) [c](data:,x)",
       Paragraph(Marked(Link("data: image/gif ;x,y"), "a") + "," + Text(" b c"))},
      {"[a](/javascript:x) [b](java%20script:x) [c](javascript)",
       Paragraph(Marked(Link("/javascript:x"), "a") + "," + Text(" ") + "," +
                 Marked(Link("java%20script:x"), "b") + "," + Text(" ") + "," +
                 Marked(Link("javascript"), "c"))},
  });
}

TEST(MarkdownTest, CodeSpans) {
  ExpectConversions({
      {"`a\nb`", Paragraph(Marked(kCode, "a b"))},
      {"``a `b`` c", Paragraph(Marked(kCode, "a `b") + "," + Text(" c"))},
      {"`` ` ``", Paragraph(Marked(kCode, "`"))},
      {"`  `", Paragraph(Marked(kCode, "  "))},
      {"`a\\b`", Paragraph(Marked(kCode, R"(a\\b)"))},
  });
}

TEST(MarkdownTest, OnlyStrikethroughIsExtended) {
  ExpectConversions({
      {"| a | b |\n|---|---|\n| 1 | 2 |", Paragraph(Text("| a | b | |---|---| | 1 | 2 |"))},
      {"- [ ] task", R"({"type":"bulletList","content":[)" + Item(Paragraph(Text("[ ] task"))) + "]}"},
      {"www.example.com https://x.y me@ex.com", Paragraph(Text("www.example.com https://x.y me@ex.com"))},
      {"\"q\" -- x...", Paragraph(Text(R"(\"q\" -- x...)"))},
  });
}

TEST(MarkdownTest, LossesAreToldOncePerKindAtTheirFirstLine) {
  constexpr auto kHtml = LossKind::kHtmlBlock;
  constexpr auto kTable = LossKind::kTable;
  constexpr auto kBox = LossKind::kTaskListBox;
  constexpr auto kNote = LossKind::kFootnote;
  const struct {
    std::string markdown;
    std::vector<Loss> losses;
  } cases[] = {
      // Pipes without a delimiter row, a setext underline, a rule, a
      // reference to no footnote, a box with no text, inline HTML.
      {"a | b\n|c|\n\nx\n---\n\n***\n\nsee [^1]\n\n- [ ]\n\n<b>bold</b> *<i>x</i>*", {}},
      // A table is found at its header row, also right below the lines of a
      // paragraph, with a body or without.
      {"intro\n\n| a | b |\n|---|---|\n| 1 | 2 |", {{kTable, 3}}},
      {"one\ntwo\n| a |\n| - |", {{kTable, 3}}},
      {"> q\n> | a |\n> | - |\n> | 1 |\n> | 2 |", {{kTable, 2}}},
      {"a\n:-", {{kTable, 1}}},
      // Each kind once, at its first occurrence, in the order of the lines.
      {"x\n\n|a|\n|-|\n\n|b|\n|-|\n\n- [x] done\n- [ ] open\n\n<div>\n</div>\n\n<!-- c -->",
       {{kTable, 3}, {kBox, 9}, {kHtml, 12}}},
      {"1. [X] a\n\n   <div>\n\n| t |\n| - |", {{kBox, 1}, {kHtml, 3}, {kTable, 5}}},
      // A footnote is found at its definition: the first in the text among
      // those that a reference uses.
      {"a[^2] b[^1]\n\n[^1]: one\n\n[^2]: two", {{kNote, 3}}},
      {"a\n\n[^1]: never used", {}},
      // Lines end with a line feed, a carriage return or both.
      {"a\r\n\r\n<div>\r\n", {{kHtml, 3}}},
      {"a\r\r- [ ] b\r", {{kBox, 3}}},
      {"x\r\r|a|\r|-|\r", {{kTable, 3}}},
      // A delimiter row may hold vertical tabs and form feeds as blanks, as
      // the table extension reads it.
      {"r\n-\r\v\r-\v", {{kTable, 3}}},
      // What looks like one of them in code, HTML, a rule or a setext
      // underline is none, and hides none that follows.
      {"```\n| a |\n| - |\n[^1]: x [^1]\n```\n\n    - [x] y\n\n<p>\n|-|\n\nt\n---\n\n- - -\n\n| b |\n| - |",
       {{kHtml, 9}, {kTable, 17}}},
      // The line that closes a block's container is not the block's, nor
      // is the one below a setext underline or a rule, nor a text line
      // above the underline.
      {"> ```\n> x\n[^1]: y [^1]", {{kNote, 3}}},
      {"- ```\n  x\n[^1]: y [^1]", {{kNote, 3}}},
      {"> <p>\n> x\n[^1]: y [^1]", {{kHtml, 1}, {kNote, 3}}},
      {"t\n===\n- [ ] box", {{kBox, 3}}},
      {"***\n- [ ] x", {{kBox, 2}}},
      {"a|b\n-|-\n===", {{kTable, 1}}},
      {"t\n---\n", {}},
  };
  for (const auto& c : cases) {
    std::vector<Loss> losses{{kHtml, 99}};  // replaced, not added to
    auto json = MarkdownToJSON(c.markdown, losses);
    ASSERT_TRUE(json.has_value()) << c.markdown;
    EXPECT_EQ(losses, c.losses) << "markdown: " << c.markdown;
    EXPECT_EQ(*json, *MarkdownToJSON(c.markdown)) << "the document changed: " << c.markdown;
  }
}

TEST(MarkdownTest, DeepNestingConverts) {
  constexpr int kDepth = 100000;
  std::string quotes;
  for (int i = 0; i < kDepth; ++i) quotes += "> ";
  std::string lists;
  for (int i = 0; i < kDepth; ++i) lists += "- ";
  std::string nested_quotes, nested_lists, closed;
  for (int i = 0; i < kDepth; ++i) {
    nested_quotes += R"({"type":"blockquote","content":[)";
    nested_lists += R"({"type":"bulletList","content":[{"type":"listItem","content":[)";
    closed += "]}";
  }
  const struct {
    std::string markdown;
    std::string content;
  } cases[] = {
      {quotes + "x", nested_quotes + Paragraph(Text("x")) + closed},
      {lists + "x", nested_lists + Paragraph(Text("x")) + closed + closed},
  };
  for (const auto& c : cases) {
    auto json = MarkdownToJSON(c.markdown);
    ASSERT_TRUE(json.has_value());
    EXPECT_TRUE(*json == Document(c.content)) << "the nesting differs";
  }
}

}  // namespace
}  // namespace vrn::prosemirror
