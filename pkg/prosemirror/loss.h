#pragma once

// Markdown that the rich-text document has no node for, and what the
// conversion does with it instead. The document stays as it is; the
// programs tell of each kind once, at the line where it first occurs.

#include <string_view>
#include <vector>

struct cmark_node;

namespace vrn::prosemirror {

// In the order the kinds are told of when two begin on one line.
enum class LossKind { kHtmlBlock, kTable, kTaskListBox, kFootnote };

struct Loss {
  LossKind kind;
  int line;  // where the first of its kind begins, counted from 1
  bool operator==(const Loss&) const = default;
};

// What becomes of the kind: "a table is kept as plain text".
std::string_view Describe(LossKind kind);

// The lines that GitHub Flavored Markdown reads as CommonMark does whatever
// they hold, as the blocks of the CommonMark tree tell: those of code and
// HTML blocks, thematic breaks and setext underlines, which the parser
// settles before any extension may try a line. Up to the first line that
// an extension could read otherwise, both readings build the same blocks.
class SettledLines {
 public:
  // The blocks are added in the order of the text.
  void Add(cmark_node* block);

 private:
  friend std::vector<Loss> FindExtendedMarkdown(std::string_view markdown, const SettledLines& settled);

  struct Range {
    int first, last;
    // A setext heading ends at the line after its underline, unless the
    // text ends with the underline: the line after must exist.
    int needs_line = 0;
  };
  std::vector<Range> ranges_;  // in line order, none overlapping
};

// The first table, task-list box and footnote of the text as GitHub
// Flavored Markdown reads it, each kind at most once, in the order of
// LossKind. The conversion reads the text as CommonMark, where all three
// are plain text, so that finding them takes a parse of their own, unless
// every line that could hold one is settled. A footnote is one that a
// reference uses, found at its definition.
std::vector<Loss> FindExtendedMarkdown(std::string_view markdown, const SettledLines& settled);

}  // namespace vrn::prosemirror
