#include "pkg/prosemirror/markdown.h"

#include "pkg/prosemirror/converter.h"
#include "pkg/prosemirror/encode.h"

namespace vrn::prosemirror {
namespace {

constexpr std::string_view kConvertFailed = "cannot convert markdown to prosemirror";

}  // namespace

Result<std::string> MarkdownToJSON(std::string_view markdown) {
  std::string out;
  // The JSON text of prose is two to three times as long as its Markdown.
  // Reserving that at once saves copying the text as it grows; pages that
  // stay unused are never touched.
  out.reserve(3 * markdown.size() + 64);
  Encoder encoder(out);
  if (auto status = Convert(markdown, encoder); !status) {
    return Fail(Wrap(kConvertFailed, std::move(status.error())));
  }
  return out;
}

}  // namespace vrn::prosemirror
