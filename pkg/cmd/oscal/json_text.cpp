#include "pkg/cmd/oscal/json_text.h"

#include "pkg/cli/json/escape.h"

namespace vrn::cmd::oscal {
namespace {
constexpr size_t kIndent = 2;
// Spilled at this size: large enough that a piece costs one write of a
// block, small beside the document.
constexpr size_t kSpillAt = 1 << 16;
}  // namespace

void JsonText::BeforeItem() {
  if (open_.empty()) return;
  // Before a member or an element, no string is open.
  if (spill_ && out_.size() >= kSpillAt) {
    spill_(out_);
    out_.clear();
  }
  Level& level = open_.back();
  if (!level.empty) out_ += ',';
  level.empty = false;
  out_ += '\n';
  out_.append(open_.size() * kIndent, ' ');
}

void JsonText::BeforeValue() {
  // A member's value follows its name; an element starts its own line.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  BeforeItem();
}

void JsonText::Key(std::string_view name) {
  BeforeItem();
  json::AppendString(out_, name);
  out_ += ": ";
  after_key_ = true;
}

void JsonText::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  open_.push_back({bracket == '{' ? '}' : ']'});
}

void JsonText::Object() { Open('{'); }
void JsonText::Array() { Open('['); }

void JsonText::End() {
  const Level level = open_.back();
  open_.pop_back();
  if (!level.empty) {
    out_ += '\n';
    out_.append(open_.size() * kIndent, ' ');
  }
  out_ += level.close;
}

void JsonText::String(std::string_view text) {
  BeforeValue();
  json::AppendString(out_, text);
}

void JsonText::Raw(std::string_view json) {
  BeforeValue();
  out_ += json;
}

JsonText JsonText::Elements(size_t depth) {
  JsonText out;
  out.open_.assign(depth, Level{']', false});
  return out;
}

std::string JsonText::TakeElements() && { return std::move(out_); }

void JsonText::Splice(std::string_view elements) {
  if (elements.empty()) return;
  Level& level = open_.back();
  if (level.empty) elements.remove_prefix(1);  // the comma before the first
  level.empty = false;
  if (!spill_) {
    out_ += elements;
    return;
  }
  // Between two elements no string is open: both may go as they are.
  if (!out_.empty()) spill_(out_);
  out_.clear();
  spill_(elements);
}

std::string JsonText::Finish() && {
  out_ += '\n';
  return std::move(out_);
}

}  // namespace vrn::cmd::oscal
