#include "pkg/prosemirror/loss.h"

#include <algorithm>
#include <optional>
#include <utility>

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

// Whether the line holds what one of the kinds needs: a footnote "[^", a
// task-list box a bracket, one character and a bracket, a table a
// delimiter row: hyphens, colons, pipes and blanks only (the table
// extension counts vertical tabs and form feeds as blanks; and the block
// quotes it may sit in), one hyphen at least.
bool MayHoldExtendedMarkdown(std::string_view line) {
  for (size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    if (at + 1 < line.size() && line[at + 1] == '^') return true;
    if (at + 2 < line.size() && line[at + 2] == ']') return true;
  }
  bool hyphen = false;
  for (char c : line) {
    if (c == '-') {
      hyphen = true;
    } else if (c != ':' && c != '|' && c != '>' && c != ' ' && c != '\t' && c != '\v' && c != '\f') {
      return false;
    }
  }
  return hyphen;
}

// The end of the line that starts at begin, as CommonMark ends lines: at a
// line feed, a carriage return, or both together; and where the next
// begins.
std::pair<size_t, size_t> LineEnd(std::string_view text, size_t begin) {
  size_t end = begin;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  if (end == text.size()) return {end, end};
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return {end, end + 2};
  return {end, end + 1};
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

void SettledLines::Add(cmark_node* block) {
  const int first = cmark_node_get_start_line(block);
  const int last = cmark_node_get_end_line(block);
  switch (cmark_node_get_type(block)) {
    case CMARK_NODE_CODE_BLOCK: {
      int length, offset;
      char character;
      // A fenced block that its container's end closes ends at the line
      // that did so, which is not its own.
      const int own = cmark_node_get_fenced(block, &length, &offset, &character) ? last - 1 : last;
      if (own >= first) ranges_.push_back({first, own});
      return;
    }
    case CMARK_NODE_HTML_BLOCK: ranges_.push_back({first, last}); return;
    case CMARK_NODE_THEMATIC_BREAK: ranges_.push_back({first, first}); return;
    case CMARK_NODE_HEADING:
      // An ATX heading is one line; a setext heading is its text and its underline.
      if (last > first) ranges_.push_back({last - 1, last - 1, last + 1});
      return;
    default: return;
  }
}

std::vector<Loss> FindExtendedMarkdown(std::string_view markdown, const SettledLines& settled) {
  // The lines that could hold one of the kinds, in order: while they are
  // settled, the two readings agree up to them and beyond.
  auto range = settled.ranges_.begin();
  bool unsettled = false;
  int line = 0, lines_needed = 0;
  for (size_t begin = 0; begin < markdown.size() && !unsettled;) {
    ++line;
    const auto [end, next] = LineEnd(markdown, begin);
    if (MayHoldExtendedMarkdown(markdown.substr(begin, end - begin))) {
      while (range != settled.ranges_.end() && range->last < line) ++range;
      unsettled = range == settled.ranges_.end() || range->first > line;
      if (!unsettled) lines_needed = std::max(lines_needed, range->needs_line);
    }
    begin = next;
  }
  unsettled = unsettled || line < lines_needed;
  if (!unsettled) return {};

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
