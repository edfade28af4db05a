#include "pkg/prosemirror/converter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/prosemirror/attrs.h"
#include "pkg/prosemirror/cmark.h"

namespace vrn::prosemirror {
namespace {

cmark_syntax_extension* Strikethrough() {
  static cmark_syntax_extension* const extension = FindExtension("strikethrough");
  return extension;
}

// cmark-gfm gives texts as C strings, never holding a NUL byte (the parser
// replaces those), and null for a field a node does not have.
std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

std::optional<std::string> UnlessEmpty(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// The plain text of an image description, as CommonMark renders alt text:
// the texts of everything inside, nested emphasis, links, code spans, raw
// HTML and images included, line breaks as one blank.
std::string PlainText(cmark_node* image) {
  std::string text;
  IterPtr iter(cmark_iter_new(image));
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    if (event != CMARK_EVENT_ENTER) continue;
    cmark_node* node = cmark_iter_get_node(iter.get());
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_TEXT:
      case CMARK_NODE_CODE:
      case CMARK_NODE_HTML_INLINE:
        text += View(cmark_node_get_literal(node));
        break;
      case CMARK_NODE_SOFTBREAK:
      case CMARK_NODE_LINEBREAK:
        text += ' ';
        break;
      default:
        break;
    }
  }
  return text;
}

// An address is read the way browsers read one: control characters and
// blanks before it are skipped, and tabs and line breaks anywhere in it are
// ignored, so "\tJava\nScript:" is still a script.
bool IgnoredInAddress(char c) { return c == '\t' || c == '\n' || c == '\r'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The raster image types a data address may carry: they render as pictures
// and run nothing, where text/html or image/svg+xml may run scripts.
bool IsImageMediaType(std::string_view rest) {
  constexpr size_t kLongest = 32;  // longer than any type allowed here
  std::string type;
  for (char c : rest) {
    if (IgnoredInAddress(c)) continue;
    if (c == ';' || c == ',') break;
    if (type.size() == kLongest) return false;
    type += AsciiLower(c);
  }
  size_t first = type.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  type = type.substr(first, type.find_last_not_of(' ') + 1 - first);
  return type == "image/png" || type == "image/gif" || type == "image/jpeg" ||
         type == "image/webp";
}

// Whether following the address would run a script or reach the reader's
// own files: javascript:, vbscript:, file:, and data: unless it holds a
// raster image.
bool IsUnsafeAddress(std::string_view address) {
  constexpr size_t kLongest = 10;  // "javascript"
  size_t i = 0;
  while (i < address.size() && static_cast<unsigned char>(address[i]) <= 0x20) ++i;
  std::string scheme;
  for (; i < address.size(); ++i) {
    char c = address[i];
    if (IgnoredInAddress(c)) continue;
    if (c == ':') break;
    if (scheme.size() == kLongest) return false;
    scheme += AsciiLower(c);
  }
  if (i == address.size()) return false;  // no scheme: a relative address
  if (scheme == "data") return !IsImageMediaType(address.substr(i + 1));
  return scheme == "javascript" || scheme == "vbscript" || scheme == "file";
}

class Converter {
 public:
  Converter(DocumentSink& sink, std::vector<Loss>* losses, SettledLines* settled)
      : sink_(sink), losses_(losses), settled_(settled) {}

  Status Run(cmark_node* document) {
    IterPtr iter(cmark_iter_new(document));
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
      cmark_node* node = cmark_iter_get_node(iter.get());
      Status status = event == CMARK_EVENT_ENTER ? Enter(node, iter.get()) : Exit(node);
      if (!status) return status;
    }
    return {};
  }

 private:
  // Containers are entered and exited; leaves (texts, code, breaks, HTML) are
  // only entered.
  Status Enter(cmark_node* node, cmark_iter* iter) {
    const cmark_node_type type = cmark_node_get_type(node);
    if (settled_ != nullptr && (type == CMARK_NODE_CODE_BLOCK || type == CMARK_NODE_HTML_BLOCK ||
                                type == CMARK_NODE_THEMATIC_BREAK || type == CMARK_NODE_HEADING)) {
      settled_->Add(node);
    }
    switch (type) {
      case CMARK_NODE_DOCUMENT: sink_.Begin(kDocNode); return {};
      case CMARK_NODE_BLOCK_QUOTE: sink_.Begin(kBlockquoteNode); return {};
      case CMARK_NODE_ITEM: sink_.Begin(kListItemNode); return {};
      case CMARK_NODE_PARAGRAPH: sink_.Begin(kParagraphNode); return {};
      case CMARK_NODE_HEADING: sink_.Begin(kHeadingNode); return {};
      case CMARK_NODE_LIST:
        sink_.Begin(cmark_node_get_list_type(node) == CMARK_ORDERED_LIST ? kOrderedListNode
                                                                         : kBulletListNode);
        return {};
      case CMARK_NODE_CODE_BLOCK: return CodeBlock(node);
      case CMARK_NODE_HTML_BLOCK: HtmlBlock(node); return {};
      case CMARK_NODE_THEMATIC_BREAK: Leaf(kHorizontalRuleNode, {}); return {};
      case CMARK_NODE_TEXT:
      case CMARK_NODE_HTML_INLINE:  // raw HTML is shown as the text it is
        AddText(View(cmark_node_get_literal(node)), false);
        return {};
      case CMARK_NODE_SOFTBREAK: AddText(" ", false); return {};
      case CMARK_NODE_LINEBREAK: Leaf(kHardBreakNode, {}); return {};
      case CMARK_NODE_CODE: AddText(View(cmark_node_get_literal(node)), true); return {};
      case CMARK_NODE_EMPH: PushMark(node, kItalicMark, {}); return {};
      case CMARK_NODE_STRONG: PushMark(node, kBoldMark, {}); return {};
      case CMARK_NODE_LINK: return Link(node);
      case CMARK_NODE_IMAGE: {
        // The description becomes the alt text, not nodes of its own.
        Status status = Image(node);
        cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
        return status;
      }
      default:
        if (cmark_node_get_syntax_extension(node) == Strikethrough()) {
          PushMark(node, kStrikeMark, {});
          return {};
        }
        return Fail("cannot convert markdown node of kind {}",
                    View(cmark_node_get_type_string(node)));
    }
  }

  Status Exit(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_DOCUMENT:
      case CMARK_NODE_BLOCK_QUOTE:
      case CMARK_NODE_ITEM:
      case CMARK_NODE_PARAGRAPH:
        FlushText();
        sink_.End({}, std::nullopt, {});
        return {};
      case CMARK_NODE_HEADING: {
        FlushText();
        auto attrs = MarshalAttrs(HeadingAttrs{.Level = cmark_node_get_heading_level(node)});
        if (!attrs) return Fail(Wrap("cannot marshal heading attrs", std::move(attrs.error())));
        sink_.End({}, std::nullopt, *attrs);
        return {};
      }
      case CMARK_NODE_LIST: {
        if (cmark_node_get_list_type(node) != CMARK_ORDERED_LIST) {
          sink_.End({}, std::nullopt, {});
          return {};
        }
        OrderedListAttrs list;
        list.Start = cmark_node_get_list_start(node);
        auto attrs = MarshalAttrs(list);
        if (!attrs) {
          return Fail(Wrap("cannot marshal ordered list attrs", std::move(attrs.error())));
        }
        sink_.End({}, std::nullopt, *attrs);
        return {};
      }
      default:
        PopMark(node);
        return {};
    }
  }

  // The block is dropped with all its text; the first one is told of.
  void HtmlBlock(cmark_node* node) {
    if (losses_ == nullptr || html_block_told_) return;
    losses_->push_back(Loss{.kind = LossKind::kHtmlBlock, .line = cmark_node_get_start_line(node)});
    html_block_told_ = true;
  }

  Status CodeBlock(cmark_node* node) {
    // The language is the info string up to its first blank; tabs do not end it.
    std::string_view info = View(cmark_node_get_fence_info(node));
    CodeBlockAttrs code;
    code.Language = UnlessEmpty(info.substr(0, info.find(' ')));
    auto attrs = MarshalAttrs(code);
    if (!attrs) return Fail(Wrap("cannot marshal code block attrs", std::move(attrs.error())));
    sink_.Begin(kCodeBlockNode);
    AddText(View(cmark_node_get_literal(node)), false);
    FlushText();
    sink_.End({}, std::nullopt, *attrs);
    return {};
  }

  // An unsafe link is no link: its text stays, with its other marks.
  Status Link(cmark_node* node) {
    LinkAttrs link;
    link.Href = View(cmark_node_get_url(node));
    if (IsUnsafeAddress(link.Href)) return {};
    link.Title = UnlessEmpty(View(cmark_node_get_title(node)));
    auto attrs = MarshalAttrs(link);
    if (!attrs) return Fail(Wrap("cannot marshal link attrs", std::move(attrs.error())));
    PushMark(node, kLinkMark, std::move(*attrs));
    return {};
  }

  // An image from an unsafe address is shown as its alt text, which takes
  // the active marks like any text.
  Status Image(cmark_node* node) {
    ImageAttrs image;
    image.Src = View(cmark_node_get_url(node));
    if (IsUnsafeAddress(image.Src)) {
      AddText(PlainText(node), false);
      return {};
    }
    image.Alt = UnlessEmpty(PlainText(node));
    image.Title = UnlessEmpty(View(cmark_node_get_title(node)));
    auto attrs = MarshalAttrs(image);
    if (!attrs) return Fail(Wrap("cannot marshal image attrs", std::move(attrs.error())));
    Leaf(kImageNode, *attrs);
    return {};
  }

  // Images, breaks and rules take no marks.
  void Leaf(std::string_view type, std::string_view attrs) {
    FlushText();
    sink_.Begin(type);
    sink_.End({}, std::nullopt, attrs);
  }

  // A mark type already active is not pushed again: a text never carries the
  // same mark twice, which editors reject. Each mark remembers the syntax node
  // that pushed it, so that only that node's exit pops it.
  void PushMark(cmark_node* owner, std::string_view type, std::string attrs) {
    for (const Mark& mark : marks_) {
      if (mark.Type.name() == type) return;
    }
    marks_.push_back(Mark{.Type = MarkType(type), .Attrs = std::move(attrs)});
    mark_owners_.push_back(owner);
  }

  void PopMark(cmark_node* owner) {
    if (mark_owners_.empty() || mark_owners_.back() != owner) return;
    marks_.pop_back();
    mark_owners_.pop_back();
  }

  // Adjacent runs with equal marks become one text node, the normal form of
  // the editor. A code span's text takes "code" after the active marks.
  void AddText(std::string_view text, bool code) {
    if (text.empty()) return;
    if (!pending_text_.empty() && !PendingMarksAre(code)) FlushText();
    if (pending_text_.empty()) {
      pending_marks_ = marks_;
      if (code) pending_marks_.push_back(Mark{.Type = MarkType(kCodeMark), .Attrs = {}});
    }
    pending_text_ += text;
  }

  bool PendingMarksAre(bool code) const {
    if (pending_marks_.size() != marks_.size() + (code ? 1 : 0)) return false;
    for (size_t i = 0; i < marks_.size(); ++i) {
      if (!(pending_marks_[i] == marks_[i])) return false;
    }
    return !code || pending_marks_.back().Type.name() == kCodeMark;
  }

  void FlushText() {
    if (pending_text_.empty()) return;
    sink_.Begin(kTextNode);
    sink_.End(pending_marks_, pending_text_, {});
    pending_text_.clear();
  }

  DocumentSink& sink_;
  std::vector<Loss>* losses_;  // null: nobody asks
  SettledLines* settled_;      // null: nobody asks
  bool html_block_told_ = false;
  std::vector<Mark> marks_;  // the active marks, outermost first
  std::vector<cmark_node*> mark_owners_;
  std::vector<Mark> pending_marks_;  // the marks of pending_text_
  std::string pending_text_;         // text not yet handed to the sink
};

}  // namespace

Status Convert(std::string_view markdown, DocumentSink& sink, std::vector<Loss>* losses,
               SettledLines* settled) {
  // CommonMark with the strikethrough extension and no option: no
  // typographic replacements, and no UTF-8 check, as the JSON writer
  // replaces stray bytes.
  ParsedDocument document(markdown, CMARK_OPT_DEFAULT, {Strikethrough()});
  return Converter(sink, losses, settled).Run(document.root());
}

}  // namespace vrn::prosemirror
