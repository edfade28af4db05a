#include "pkg/cli/style/color.h"

#include <gtest/gtest.h>

namespace vrn::style {
namespace {

TEST(PaletteRgbTest, CubeAndGreyRamp) {
  EXPECT_EQ(PaletteRgb(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(PaletteRgb(196), (Rgb{0xff, 0, 0}));
  EXPECT_EQ(PaletteRgb(110), (Rgb{0x87, 0xaf, 0xd7}));
  EXPECT_EQ(PaletteRgb(232), (Rgb{8, 8, 8}));
  EXPECT_EQ(PaletteRgb(238), (Rgb{68, 68, 68}));
  EXPECT_EQ(PaletteRgb(255), (Rgb{238, 238, 238}));
}

TEST(NearestBasicColorTest, DegradesToClosestBasicColor) {
  const struct {
    uint8_t index;
    uint8_t basic;
  } cases[] = {
      {1, 1}, {9, 9}, {15, 15},  // basic colours stay
      {16, 0},                   // cube black
      {231, 15},                 // cube white
      {196, 9},                  // pure red is the bright red
      {88, 1},                   // dark red (#870000)
      {28, 2},                   // dark green (#008700)
      {21, 12},                  // pure blue
      {238, 8},                  // dark grey (#444444) is nearer #808080 than black
      {242, 8},
      {250, 7},                  // light grey (#bcbcbc)
      {233, 0},                  // near black
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestBasicColor(c.index), c.basic) << "index " << int{c.index};
  }
}

}  // namespace
}  // namespace vrn::style
