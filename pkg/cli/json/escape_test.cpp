#include "pkg/cli/json/escape.h"

#include <string>

#include <gtest/gtest.h>

namespace vrn::json {
namespace {

struct EscapeCase {
  std::string text;
  std::string want;
};

TEST(AppendStringTest, EscapesLikeTheProgramsJsonEverywhere) {
  const EscapeCase cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"<b>&", R"("\u003cb\u003e\u0026")"},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
      {"\x7f", "\"\x7f\""},  // DEL is not a control character to JSON
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9", R"("a\u2028b\u2029")"},
      {"\xE2\x80\xAA", "\"\xE2\x80\xAA\""},  // the neighbour of U+2029 stays
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},  // a real U+FFFD is valid text
      // Every byte that is not part of valid UTF-8 becomes one U+FFFD.
      {"a\xFF" "b", R"("a\ufffdb")"},
      {"\xE2\x82", R"("\ufffd\ufffd")"},              // truncated sequence
      {"\xC0\x80", R"("\ufffd\ufffd")"},              // overlong NUL
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},    // UTF-16 surrogate
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
      {"\x80<", R"("\ufffd\u003c")"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendString(out, c.text);
    EXPECT_EQ(out, "x" + c.want) << "text: " << c.text;
  }
}

}  // namespace
}  // namespace vrn::json
