// The Markdown tables are read back by cmark-gfm, the reference parser of
// GitHub-flavoured Markdown: each cell must come out as the text put in.

#include "pkg/cmd/report/markdown_table.h"

#include <gtest/gtest.h>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <memory>
#include <string>
#include <vector>

namespace vrn::cmd::report {
namespace {

// The HTML cmark-gfm makes of the text with its table extension; raw HTML
// (the <br> of a line break) is kept.
std::string Html(const std::string& markdown) {
  cmark_gfm_core_extensions_ensure_registered();
  cmark_parser* parser = cmark_parser_new(CMARK_OPT_UNSAFE);
  cmark_parser_attach_syntax_extension(parser, cmark_find_syntax_extension("table"));
  cmark_parser_feed(parser, markdown.data(), markdown.size());
  cmark_node* document = cmark_parser_finish(parser);
  char* html = cmark_render_html(document, CMARK_OPT_UNSAFE, cmark_parser_get_syntax_extensions(parser));
  std::string text = html;
  free(html);
  cmark_node_free(document);
  cmark_parser_free(parser);
  return text;
}

TEST(MarkdownTable, CellsReadBackAsWritten) {
  struct Case {
    std::string text;
    std::string cell_html;  // the cell as cmark-gfm renders it
  };
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"a | b", "a | b"},
      {"ends with \\", "ends with \\"},
      {"a \\| b", "a \\| b"},
      {"\\\\|", "\\\\|"},
      {"line one\nline two", "line one<br>line two"},
      {"crlf\r\nthen cr\rend", "crlf<br>then cr<br>end"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string markdown = MarkdownTable({"CELL", "NEXT"}, {{c.text, "after"}});
    EXPECT_EQ(Html(markdown),
              "<table>\n<thead>\n<tr>\n<th>CELL</th>\n<th>NEXT</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>" +
                  c.cell_html + "</td>\n<td>after</td>\n</tr>\n</tbody>\n</table>\n")
        << markdown;
  }
}

TEST(MarkdownTable, ShortRowsGetEmptyCellsAndControlsShowOnlyAtATerminal) {
  EXPECT_EQ(MarkdownTable({"A", "B"}, {{"x"}}), "| A | B |\n| --- | --- |\n| x |  |\n");
  EXPECT_EQ(MarkdownTable({"A"}, {{"bell\a"}}, false), "| A |\n| --- |\n| bell\a |\n");
  EXPECT_EQ(MarkdownTable({"A"}, {{"bell\a"}}, true), "| A |\n| --- |\n| bell^G |\n");
}

}  // namespace
}  // namespace vrn::cmd::report
