/*
 * Checks the roff text made for manual pages against exact strings, with no formatter in between.
 * One test gives single lines to EscapeLine; the others build a new Tree, pass its root and a
 * version to Pages, and pick pages out of the result with Find. Page names join the command path
 * with hyphens, so "prog risk list" is looked up as "prog-risk-list". The expected strings are C++
 * literals, so each roff backslash is doubled in them.
 */
#include "tools/manpage/manpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vrn::manpage {
namespace {

using command::Command;

TEST(EscapeLine, KeepsTextFromBeingReadAsRoff) {
  struct Case {
    std::string line, want;
  };
  // Hyphens and backslashes are escaped anywhere in a line, but a dot or single quote only at its
  // start, where roff would take the line for a request. So "not .first" stays as it is, and the
  // closing quote of 'quoted' gets no escape.
  const std::vector<Case> cases = {
      {"plain text", "plain text"},
      {"--limit 30", "\\-\\-limit 30"},
      {".hidden", "\\&.hidden"},
      {"'quoted'", "\\&'quoted'"},
      {"a \\n b", "a \\en b"},
      {"not .first", "not .first"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeLine(c.line), c.want) << c.line;
}

// The flags are registered with the addresses of these members, so a Tree has to stay where it was
// built for as long as its commands are used.
struct Tree {
  std::unique_ptr<Command> root = std::make_unique<Command>();
  bool verbose = false, secret = false;
  int64_t limit = 0;
  std::string format;

  Tree() {
    root->Use = "prog <command>";
    root->Short = "Prog";
    root->PersistentFlags().Bool(&verbose, "verbose", 0, false, "Say more");
    auto group = std::make_unique<Command>();
    group->Use = "risk <command>";
    group->Short = "Manage risks";
    auto list = std::make_unique<Command>();
    list->Use = "list";
    list->Short = "List risks";
    // The second paragraph starts with a dot so that one text covers both the .PP between
    // paragraphs and the escape at a line's start.
    list->Long = "List the risks.\n\n.Second paragraph.";
    list->Aliases = {"ls"};
    list->Example = "  $ prog risk list -L 5";
    list->Run = [](Command&, const command::Args&) -> Status { return {}; };
    list->Flags().Int(&limit, "limit", 'L', 30, "Maximum number of risks");
    list->Flags().String(&format, "format", 0, "table", "Output format");
    list->Flags().Bool(&secret, "secret", 0, false, "Not shown").hidden = true;
    // AddCommand takes ownership and leaves the local pointer null, so a command is set up in full
    // before it is handed over.
    group->AddCommand(std::move(list));
    auto hidden = std::make_unique<Command>();
    hidden->Use = "internal";
    hidden->Hidden = true;
    hidden->Run = [](Command&, const command::Args&) -> Status { return {}; };
    group->AddCommand(std::move(hidden));
    root->AddCommand(std::move(group));
  }
};

// The result points into the given vector, or is null when no page has that name. It holds only
// while that vector lives unchanged, so callers keep the pages in a local variable.
const Page* Find(const std::vector<Page>& pages, std::string_view name) {
  auto it = std::ranges::find(pages, name, &Page::name);
  return it == pages.end() ? nullptr : &*it;
}

TEST(Pages, OnePagePerAvailableCommand) {
  Tree tree;
  auto pages = Pages(*tree.root, "1.2.3");
  // Tree never adds a completion command, yet a page for it is expected.
  for (std::string_view name : {"prog", "prog-risk", "prog-risk-list", "prog-completion"}) {
    EXPECT_NE(Find(pages, name), nullptr) << name;
  }
  for (std::string_view name : {"prog-help", "prog-risk-internal", "prog-__complete"}) {
    EXPECT_EQ(Find(pages, name), nullptr) << name;
  }
}

TEST(Pages, ShowWhatHelpShows) {
  Tree tree;
  auto pages = Pages(*tree.root, "1.2.3");
  const Page* page = Find(pages, "prog-risk-list");
  ASSERT_NE(page, nullptr);
  const std::vector<std::string> wanted = {
      ".TH \"PROG\\-RISK\\-LIST\" \"1\" \"\" \"prog 1.2.3\" \"prog manual\"\n",
      ".SH NAME\nprog\\-risk\\-list \\- List risks\n",
      ".SH SYNOPSIS\n.nf\nprog risk list [flags]\n.fi\n",
      ".SH DESCRIPTION\nList the risks.\n.PP\n\\&.Second paragraph.\n",
      ".SH ALIASES\nlist, ls\n",
      ".TP\n\\fB\\-\\-format\\fR \\fIstring\\fR\nOutput format (default \"table\")\n",
      // The help flag is added when a command runs, as help shows it.
      ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nhelp for list\n",
      ".TP\n\\fB\\-L\\fR, \\fB\\-\\-limit\\fR \\fIint\\fR\nMaximum number of risks (default 30)\n",
      ".SH GLOBAL OPTIONS\n.TP\n\\fB\\-\\-verbose\\fR\nSay more\n",
      ".SH EXAMPLES\n.RS 4\n.nf\n  $ prog risk list \\-L 5\n.fi\n.RE\n",
      ".SH SEE ALSO\n\\fBprog\\-risk\\fR(1)\n",
  };
  for (const auto& text : wanted) EXPECT_NE(page->text.find(text), std::string::npos) << text;
  // The word occurs in the fixture only as the hidden flag's name, so finding it anywhere would
  // mean the flag had leaked into the page.
  EXPECT_EQ(page->text.find("secret"), std::string::npos);

  const Page* group = Find(pages, "prog-risk");
  ASSERT_NE(group, nullptr);
  // The group has no Run of its own, and its synopsis ends in [command] where that of list ends in
  // [flags].
  EXPECT_NE(group->text.find(".SH SYNOPSIS\n.nf\nprog risk [command]\n.fi\n"), std::string::npos);
  EXPECT_NE(group->text.find(".SH SEE ALSO\n\\fBprog\\fR(1),\n\\fBprog\\-risk\\-list\\fR(1)\n"),
            std::string::npos);
  EXPECT_EQ(group->text.find("internal"), std::string::npos);
}

TEST(Pages, TheRootPageHasItsSectionsBeforeExamplesAndSeeAlso) {
  Tree tree;
  tree.root->Example = "  $ prog risk list";
  // The leading dot in the text and the hyphens after the line break show that sections are
  // escaped line by line, not just at their beginning.
  const std::vector<Section> sections = {
      {.title = "EXIT STATUS", .items = {{"0", "Success."}, {"1", "Failure."}}},
      {.title = "FILES", .text = ".prog keeps one file.", .items = {{"~/.prog", "The file,\n--read by prog."}}},
  };
  auto pages = Pages(*tree.root, "1.2.3", sections);
  const Page* root = Find(pages, "prog");
  ASSERT_NE(root, nullptr);
  const std::string rendered =
      ".SH EXIT STATUS\n.TP\n\\fB0\\fR\nSuccess.\n.TP\n\\fB1\\fR\nFailure.\n"
      ".SH FILES\n\\&.prog keeps one file.\n.TP\n\\fB~/.prog\\fR\nThe file,\n\\-\\-read by prog.\n";
  const size_t at = root->text.find(rendered);
  ASSERT_NE(at, std::string::npos) << root->text;
  // A missing OPTIONS section fails here too, since npos is larger than any position.
  EXPECT_LT(root->text.find(".SH OPTIONS\n"), at);
  // Equality, not just order: the examples start right where the last section ends, with nothing
  // between.
  EXPECT_EQ(root->text.find(".SH EXAMPLES\n"), at + rendered.size());
  for (const Page& page : pages) {
    if (page.name == "prog") continue;
    EXPECT_EQ(page.text.find(".SH FILES"), std::string::npos) << page.name;
  }
}

}  // namespace
}  // namespace vrn::manpage
