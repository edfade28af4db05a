#pragma once

// The JSON text of rich-text documents: compact, keys in the order "type",
// "content", "marks", "text", "attrs", "content" and "marks" only when not
// empty, "text" only when present, "attrs" only when not empty and then
// inserted as the JSON text it holds.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/prosemirror/document_sink.h"
#include "pkg/prosemirror/node.h"

namespace vrn::prosemirror {

// Writes the nodes it is handed straight into one text.
class Encoder final : public DocumentSink {
 public:
  explicit Encoder(std::string& out) : out_(out) {}

  void Begin(std::string_view type) override;
  void End(std::span<const Mark> marks, std::optional<std::string_view> text,
           std::string_view attrs) override;

 private:
  std::string& out_;
  // One entry per begun node: whether its "content" list was opened.
  std::vector<bool> has_content_;
};

}  // namespace vrn::prosemirror
