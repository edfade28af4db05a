#include "pkg/cli/text/visible.h"

#include <gtest/gtest.h>

namespace vrn::text {
namespace {

TEST(Visible, ShowsControlsAndKeepsTheRest) {
  const struct {
    std::string in, want;
  } cases[] = {
      {"plain text", "plain text"},
      {"x\x1b]0;pwned\a", "x^[]0;pwned^G"},
      {"\x1b[2J", "^[[2J"},
      {std::string("a\0b", 3), "a^@b"},
      {"del\x7f", "del^?"},
      {"over\rwrite", "over^Mwrite"},
      {"line one\nline two\tcol", "line one\nline two\tcol"},
      {"csi \xc2\x9b" "2J", "csi M-^[2J"},
      {"nel \xc2\x85 end", "nel M-^E end"},
      {"caf\xc3\xa9 \xc2\xa0nbsp \xe2\x9c\x93", "caf\xc3\xa9 \xc2\xa0nbsp \xe2\x9c\x93"},
      {"lone \xc2", "lone \xc2"},
      {"^[ already visible", "^[ already visible"},
      {"user \xe2\x80\xae" "gnp.exe", "user <U+202E>gnp.exe"},
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "<U+202A><U+202B><U+202C><U+202D>"},
      {"\xe2\x81\xa6iso\xe2\x81\xa9 \xe2\x81\xa7\xe2\x81\xa8", "<U+2066>iso<U+2069> <U+2067><U+2068>"},
      {"zero\xe2\x80\x8bwidth\xe2\x81\xa0joiner\xef\xbb\xbf", "zero<U+200B>width<U+2060>joiner<U+FEFF>"},
      {"keep \xe2\x80\x8c\xe2\x80\x8d \xe2\x80\x94 \xe2\x81\xa5 \xef\xbb\xbe", "keep \xe2\x80\x8c\xe2\x80\x8d \xe2\x80\x94 \xe2\x81\xa5 \xef\xbb\xbe"},
      {"cut \xe2\x80", "cut \xe2\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Visible(c.in), c.want) << c.in;
    EXPECT_EQ(Visible(Visible(c.in)), Visible(c.in)) << c.in;
    EXPECT_EQ(HasControls(c.in), c.in != c.want) << c.in;
  }
}

}  // namespace
}  // namespace vrn::text
