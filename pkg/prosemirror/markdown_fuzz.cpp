// libFuzzer target of the Markdown converter (built by scripts/fuzz.sh).
// Every input must convert; the text must be JSON that reads back, with no
// empty text node and the mark rules kept. Asking for the losses must not
// change the text, and gives each kind once, in line order, on a line the
// input has, and the same as a second parse that nothing spares.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/prosemirror/markdown.h"

namespace {

[[noreturn]] void Broken(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "markdown_fuzz: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Checks every node of the document, without recursion.
void CheckNodes(const nlohmann::json& root) {
  std::vector<const nlohmann::json*> pending{&root};
  while (!pending.empty()) {
    const nlohmann::json& node = *pending.back();
    pending.pop_back();
    if (!node.is_object() || !node.contains("type") || !node.at("type").is_string()) {
      Broken("node without a type:", node.dump());
    }
    const std::string& type = node.at("type").get_ref<const std::string&>();
    if (type == "text") {
      const auto text = node.value("text", std::string());
      if (text.empty()) Broken("text node without text:", node.dump());
    }
    if (node.contains("marks")) {
      // Marks only on text, outermost first, each type once, code last.
      const auto& marks = node.at("marks");
      if (type != "text" || !marks.is_array() || marks.empty()) Broken("misplaced marks:", node.dump());
      for (size_t i = 0; i < marks.size(); ++i) {
        const auto& mark_type = marks[i].at("type");
        if (mark_type == "code" && i + 1 != marks.size()) Broken("code is not the last mark:", node.dump());
        for (size_t k = 0; k < i; ++k) {
          if (marks[k].at("type") == mark_type) Broken("mark repeated:", node.dump());
        }
      }
    }
    if (node.contains("content")) {
      const auto& content = node.at("content");
      if (!content.is_array() || content.empty()) Broken("empty content list:", node.dump());
      for (const auto& child : content) pending.push_back(&child);
    }
  }
}

// Lines as CommonMark counts them: a line feed, a carriage return, or both
// together end one.
int LineCount(std::string_view text) {
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

void CheckLosses(std::string_view markdown, const std::string& json) {
  std::vector<vrn::prosemirror::Loss> losses;
  auto told = vrn::prosemirror::MarkdownToJSON(markdown, losses);
  if (!told) Broken("conversion with losses failed:", told.error().message());
  if (*told != json) Broken("asking for the losses changed the document:", *told);
  const int lines = LineCount(markdown);
  for (size_t i = 0; i < losses.size(); ++i) {
    const auto& loss = losses[i];
    const std::string where = std::to_string(loss.line);
    if (loss.line < 1 || loss.line > lines) Broken("loss outside the input, line", where);
    if (i > 0 && losses[i - 1].line > loss.line) Broken("losses out of line order at line", where);
    for (size_t k = 0; k < i; ++k) {
      if (losses[k].kind == loss.kind) Broken("a kind of loss told twice, line", where);
    }
  }
  // With no line settled, any line that could hold one of the kinds has
  // the text parsed a second time.
  std::vector<vrn::prosemirror::Loss> extended;
  for (const auto& loss : losses) {
    if (loss.kind != vrn::prosemirror::LossKind::kHtmlBlock) extended.push_back(loss);
  }
  auto reparsed = vrn::prosemirror::FindExtendedMarkdown(markdown, vrn::prosemirror::SettledLines());
  std::ranges::sort(reparsed, {}, [](const auto& loss) { return std::tuple(loss.line, loss.kind); });
  if (extended != reparsed) {
    Broken("settled lines hid a loss that a second parse finds");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view markdown(reinterpret_cast<const char*>(data), size);
  auto json = vrn::prosemirror::MarkdownToJSON(markdown);
  if (!json) Broken("conversion failed:", json.error().message());

  const auto document = nlohmann::json::parse(*json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) Broken("not valid JSON:", *json);
  if (!document.is_object() || document.value("type", "") != "doc") Broken("root is not a doc:", *json);
  CheckNodes(document);
  CheckLosses(markdown, *json);
  return 0;
}
