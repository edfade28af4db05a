#include "pkg/prosemirror/encode.h"

#include "pkg/cli/json/escape.h"

namespace vrn::prosemirror {

void Encoder::Begin(std::string_view type) {
  if (!has_content_.empty()) {
    if (has_content_.back()) {
      out_ += ',';
    } else {
      out_ += ",\"content\":[";
      has_content_.back() = true;
    }
  }
  out_ += "{\"type\":";
  json::AppendString(out_, type);
  has_content_.push_back(false);
}

void Encoder::End(std::span<const Mark> marks, std::optional<std::string_view> text,
                  std::string_view attrs) {
  if (has_content_.back()) out_ += ']';
  has_content_.pop_back();
  if (!marks.empty()) {
    out_ += ",\"marks\":[";
    for (size_t i = 0; i < marks.size(); ++i) {
      if (i > 0) out_ += ',';
      out_ += "{\"type\":";
      json::AppendString(out_, marks[i].Type.name());
      if (!marks[i].Attrs.empty()) {
        out_ += ",\"attrs\":";
        out_ += marks[i].Attrs;
      }
      out_ += '}';
    }
    out_ += ']';
  }
  if (text) {
    out_ += ",\"text\":";
    json::AppendString(out_, *text);
  }
  if (!attrs.empty()) {
    out_ += ",\"attrs\":";
    out_ += attrs;
  }
  out_ += '}';
}

}  // namespace vrn::prosemirror
