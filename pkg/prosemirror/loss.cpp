#include "pkg/prosemirror/loss.h"

#include <algorithm>
#include <optional>

#include "pkg/prosemirror/cmark.h"

namespace vrn::prosemirror {
namespace {

// The parser dates a table from the paragraph it grew out of, which may
// hold lines above the header row. The header row is the line above the
// delimiter row, and that is the line above the first body row, or the
// table's last line when it has no body.
int HeaderRowLine(cmark_node* table) {
  cmark_node* header = cmark_node_first_child(table);
  cmark_node* body = header != nullptr ? cmark_node_next(header) : nullptr;
  int delimiter = body != nullptr ? cmark_node_get_start_line(body) - 1 : cmark_node_get_end_line(table);
  return std::max(delimiter - 1, cmark_node_get_start_line(table));
}

// A line that could be a table's delimiter row: hyphens, colons, pipes and
// blanks only (and the block quotes it may sit in), one hyphen at least.
bool MayBeDelimiterRow(std::string_view line) {
  return line.find('-') != std::string_view::npos && line.find_first_not_of("-:|> \t\r") == std::string_view::npos;
}

// Whether the text holds what each kind needs: a table a delimiter row, a
// footnote "[^", a task-list box a bracket, one character and a bracket.
// Text with none of them (most text) is not parsed a second time.
bool MayHoldExtendedMarkdown(std::string_view markdown) {
  if (markdown.find("[^") != std::string_view::npos) return true;
  for (size_t at = markdown.find('['); at != std::string_view::npos; at = markdown.find('[', at + 1)) {
    if (at + 2 < markdown.size() && markdown[at + 2] == ']') return true;
  }
  for (size_t begin = 0; begin < markdown.size();) {
    const size_t end = std::min(markdown.find('\n', begin), markdown.size());
    if (MayBeDelimiterRow(markdown.substr(begin, end - begin))) return true;
    begin = end + 1;
  }
  return false;
}

void KeepFirst(std::optional<int>& first, int line) {
  if (!first || line < *first) first = line;
}

}  // namespace

std::string_view Describe(LossKind kind) {
  switch (kind) {
    case LossKind::kHtmlBlock: return "an HTML block is left out";
    case LossKind::kTable: return "a table is kept as plain text";
    case LossKind::kTaskListBox: return "a task-list box is kept as plain text";
    case LossKind::kFootnote: return "a footnote is kept as plain text";
  }
  return {};
}

std::vector<Loss> FindExtendedMarkdown(std::string_view markdown) {
  if (!MayHoldExtendedMarkdown(markdown)) return {};
  cmark_syntax_extension* const table = FindExtension("table");
  cmark_syntax_extension* const tasklist = FindExtension("tasklist");
  ParsedDocument document(markdown, CMARK_OPT_DEFAULT | CMARK_OPT_FOOTNOTES, {table, tasklist});

  // Blocks are met in the order of their lines, except footnote
  // definitions, which the parser moves to the end in the order of their
  // first references.
  std::optional<int> first_table, first_box, first_footnote;
  IterPtr iter(cmark_iter_new(document.root()));
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    if (event != CMARK_EVENT_ENTER) continue;
    cmark_node* node = cmark_iter_get_node(iter.get());
    cmark_syntax_extension* extension = cmark_node_get_syntax_extension(node);
    if (cmark_node_get_type(node) == CMARK_NODE_FOOTNOTE_DEFINITION) {
      KeepFirst(first_footnote, cmark_node_get_start_line(node));
    } else if (extension == tasklist) {
      KeepFirst(first_box, cmark_node_get_start_line(node));
    } else if (extension == table) {
      // The table node comes first; its rows and cells tell nothing more.
      KeepFirst(first_table, HeaderRowLine(node));
      cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);
    }
  }

  std::vector<Loss> losses;
  if (first_table) losses.push_back(Loss{.kind = LossKind::kTable, .line = *first_table});
  if (first_box) losses.push_back(Loss{.kind = LossKind::kTaskListBox, .line = *first_box});
  if (first_footnote) losses.push_back(Loss{.kind = LossKind::kFootnote, .line = *first_footnote});
  return losses;
}

}  // namespace vrn::prosemirror
