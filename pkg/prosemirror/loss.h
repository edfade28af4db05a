#pragma once

// Markdown that the rich-text document has no node for, and what the
// conversion does with it instead. The document stays as it is; the
// programs tell of each kind once, at the line where it first occurs.

#include <string_view>
#include <vector>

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

// The first table, task-list box and footnote of the text as GitHub
// Flavored Markdown reads it, each kind at most once, in the order of
// LossKind. The conversion reads the text as CommonMark, where all three
// are plain text, so that finding them takes a parse of their own. A
// footnote is one that a reference uses, found at its definition.
std::vector<Loss> FindExtendedMarkdown(std::string_view markdown);

}  // namespace vrn::prosemirror
