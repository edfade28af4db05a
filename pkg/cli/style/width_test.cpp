#include "pkg/cli/style/width.h"

#include <gtest/gtest.h>

namespace vrn::style {
namespace {

TEST(DisplayWidthTest, CountsTerminalCells) {
  const struct {
    std::string_view text;
    int width;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"\u6f22\u5b57", 4},                 // East Asian wide
      {"\uff21", 2},                       // fullwidth A
      {"\U0001F600", 2},                   // emoji
      {"e\u0301", 1},                      // combining mark takes no cell
      {"\U0001F468\u200D\U0001F469", 2},   // one joined emoji
      {"caf\xc3\xa9", 4},                  // precomposed é
      {"a\xff", 2},                        // an invalid byte shows as one cell
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace vrn::style
