#include "pkg/prosemirror/markdown.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "pkg/prosemirror/converter.h"
#include "pkg/prosemirror/encode.h"

namespace vrn::prosemirror {
namespace {

constexpr std::string_view kConvertFailed = "cannot convert markdown to prosemirror";

Result<std::string> Write(std::string_view markdown, std::vector<Loss>* losses, SettledLines* settled) {
  std::string out;
  // The JSON text of prose is two to three times as long as its Markdown.
  // Reserving that at once saves copying the text as it grows; pages that
  // stay unused are never touched.
  out.reserve(3 * markdown.size() + 64);
  Encoder encoder(out);
  if (auto status = Convert(markdown, encoder, losses, settled); !status) {
    return Fail(Wrap(kConvertFailed, std::move(status.error())));
  }
  return out;
}

}  // namespace

Result<std::string> MarkdownToJSON(std::string_view markdown) { return Write(markdown, nullptr, nullptr); }

Result<std::string> MarkdownToJSON(std::string_view markdown, std::vector<Loss>& losses) {
  std::vector<Loss> found;
  SettledLines settled;
  auto json = Write(markdown, &found, &settled);
  if (!json) return json;
  // The converter's tree is gone by now: the two trees are never held at once.
  std::ranges::copy(FindExtendedMarkdown(markdown, settled), std::back_inserter(found));
  std::ranges::sort(found, {}, [](const Loss& loss) { return std::tuple(loss.line, loss.kind); });
  losses = std::move(found);
  return json;
}

}  // namespace vrn::prosemirror
