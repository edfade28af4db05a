// Converts the Markdown on standard input to the rich-text JSON on standard
// output, one line, as the programs do; the editor check runs it on every
// CommonMark example.

#include <cstdio>
#include <iostream>
#include <string>

#include "pkg/prosemirror/markdown.h"

int main() {
  std::string markdown;
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) markdown.append(buffer, n);
  auto json = vrn::prosemirror::MarkdownToJSON(markdown);
  if (!json) {
    std::cerr << "Error: " << json.error().message() << "\n";
    return 1;
  }
  std::cout << *json << "\n";
  return 0;
}
