// Markdown throughput inside the process, without start-up and file reading:
// our conversion to ProseMirror JSON next to cmark-gfm's own HTML renderer
// on the same parse (the ceiling: the same parser, the cheapest output).
//
//   markdown_bench FILE [--benchmark_...]
//
// Both report bytes_per_second of Markdown read.

#include <benchmark/benchmark.h>
#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pkg/prosemirror/markdown.h"

namespace {

std::string& Document() {
  static std::string text;
  return text;
}

void BM_MarkdownToJSON(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    auto json = vrn::prosemirror::MarkdownToJSON(text);
    if (!json) {
      state.SkipWithError(json.error().message().c_str());
      return;
    }
    benchmark::DoNotOptimize(json->data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CmarkGfmToHTML(benchmark::State& state) {
  const std::string& text = Document();
  cmark_gfm_core_extensions_ensure_registered();
  cmark_syntax_extension* strikethrough = cmark_find_syntax_extension("strikethrough");
  for (auto _ : state) {
    cmark_parser* parser = cmark_parser_new(CMARK_OPT_DEFAULT);
    cmark_parser_attach_syntax_extension(parser, strikethrough);
    cmark_parser_feed(parser, text.data(), text.size());
    cmark_node* root = cmark_parser_finish(parser);
    char* html = cmark_render_html(root, CMARK_OPT_DEFAULT, cmark_parser_get_syntax_extensions(parser));
    benchmark::DoNotOptimize(html);
    std::free(html);
    cmark_node_free(root);
    cmark_parser_free(parser);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_MarkdownToJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmarkGfmToHTML)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: markdown_bench FILE [--benchmark_...]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "markdown_bench: cannot read " << argv[1] << "\n";
    return 2;
  }
  Document() = text.str();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
