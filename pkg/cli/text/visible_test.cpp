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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Visible(c.in), c.want) << c.in;
    EXPECT_EQ(Visible(Visible(c.in)), Visible(c.in)) << c.in;
    EXPECT_EQ(HasControls(c.in), c.in != c.want) << c.in;
  }
}

}  // namespace
}  // namespace vrn::text
