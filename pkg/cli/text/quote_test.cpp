#include "pkg/cli/text/quote.h"

#include <gtest/gtest.h>

namespace vrn::text {
namespace {

TEST(Quote, EscapesWhatIsNotPrintable) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"JSON", R"("JSON")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(a\b)", R"("a\\b")"},
      {"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
      {std::string("nul\0x", 5), R"("nul\x00x")"},
      {"\x7f", R"("\x7f")"},
      {"grüße 日本 😀", "\"grüße 日本 😀\""},
      {"\xff\xfe", R"("\xff\xfe")"},
      {"\u00a0", R"("\u00a0")"},    // a no-break space is not printable here
      {"\u200b", R"("\u200b")"},    // nor a zero-width space
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Quote(in), want) << in;
}

}  // namespace
}  // namespace vrn::text
