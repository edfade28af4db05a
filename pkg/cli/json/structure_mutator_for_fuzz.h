#pragma once

// A mutation for the fuzz targets whose input is JSON text (or several texts
// separated by NUL bytes): half the time libFuzzer's own, which changes bytes;
// otherwise one value of the text is replaced whole by another value of the
// text, a small value of any kind, or an array of two values, or a member
// name by another name. Byte changes seldom keep a text JSON while giving a
// member another type, and a reader that is handed a value of the wrong type
// is where a walk goes astray.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/json/scanner.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace vrn::json::fuzzing {

struct Span {
  size_t begin, end;
  bool key;  // a member name, quotes included
};

// Where every value and member name of the text is; none when it is not JSON.
inline std::vector<Span> SpansOf(std::string_view text) {
  Scanner scanner(text);
  std::vector<Span> spans;
  std::vector<size_t> open;
  for (;;) {
    const Token token = scanner.Next();
    const size_t at = token.text.empty() ? 0 : static_cast<size_t>(token.text.data() - text.data());
    switch (token.kind) {
      case TokenKind::kBeginObject:
      case TokenKind::kBeginArray: open.push_back(at); break;
      case TokenKind::kEndObject:
      case TokenKind::kEndArray:
        spans.push_back({open.back(), at + 1, false});
        open.pop_back();
        break;
      case TokenKind::kKey: spans.push_back({at, at + token.text.size(), true}); break;
      case TokenKind::kString:
      case TokenKind::kNumber:
      case TokenKind::kLiteral: spans.push_back({at, at + token.text.size(), false}); break;
      case TokenKind::kColon:
      case TokenKind::kComma: break;
      case TokenKind::kEnd: return spans;
      case TokenKind::kInvalid: return {};
    }
  }
}

inline size_t MutateStructure(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  static constexpr std::string_view kValues[] = {
      "null",  "true",   "false",       "0",  "-0", "1.5",    "1e400", "18446744073709551616",
      R"("")", R"("x")", R"("\ud800")", "[]", "{}", "[null]", "[{}]",  R"({"node":null})"};
  std::minstd_rand random(seed);
  const auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size == 0 || pick(2) == 0) return LLVMFuzzerMutate(data, size, max_size);

  // One of the texts, at random.
  std::vector<size_t> starts = {0};
  for (size_t i = 0; i < size; ++i) {
    if (input[i] == '\0') starts.push_back(i + 1);
  }
  const size_t start = starts[pick(starts.size())];
  const size_t end = std::min(input.find('\0', start), size);
  const std::string_view text = input.substr(start, end - start);
  const std::vector<Span> spans = SpansOf(text);
  if (spans.empty()) return LLVMFuzzerMutate(data, size, max_size);

  const auto text_of = [&](const Span& span) { return text.substr(span.begin, span.end - span.begin); };
  const auto other = [&](bool key) -> std::string_view {
    std::vector<const Span*> kind;
    for (const Span& span : spans) {
      if (span.key == key) kind.push_back(&span);
    }
    return kind.empty() ? std::string_view() : text_of(*kind[pick(kind.size())]);
  };
  const Span& target = spans[pick(spans.size())];
  std::string replacement;
  if (target.key) {
    replacement = pick(4) == 0 ? R"("x")" : other(true);
  } else {
    switch (pick(3)) {
      case 0: replacement = other(false); break;
      case 1: replacement = kValues[pick(std::size(kValues))]; break;
      default: replacement = "[" + std::string(other(false)) + "," + std::string(other(false)) + "]"; break;
    }
  }
  std::string mutated(input.substr(0, start + target.begin));
  mutated += replacement;
  mutated += input.substr(start + target.end);
  if (mutated.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, mutated.data(), mutated.size());
  return mutated.size();
}

}  // namespace vrn::json::fuzzing
