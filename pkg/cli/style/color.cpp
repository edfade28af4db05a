#include "pkg/cli/style/color.h"

#include <limits>

namespace vrn::style {
namespace {

// The 16 basic colours as palette charts show them.
constexpr Rgb kBasic[16] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xc0, 0xc0, 0xc0},
    {0x80, 0x80, 0x80}, {0xff, 0x00, 0x00}, {0x00, 0xff, 0x00}, {0xff, 0xff, 0x00},
    {0x00, 0x00, 0xff}, {0xff, 0x00, 0xff}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0xff},
};

constexpr uint8_t kCubeLevels[6] = {0x00, 0x5f, 0x87, 0xaf, 0xd7, 0xff};

int SquaredDistance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

Rgb PaletteRgb(uint8_t index) {
  if (index < 16) return kBasic[index];
  if (index < 232) {
    const int cube = index - 16;
    return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
  }
  const auto grey = static_cast<uint8_t>(8 + (index - 232) * 10);
  return {grey, grey, grey};
}

uint8_t NearestBasicColor(uint8_t index) {
  if (index < 16) return index;
  const Rgb color = PaletteRgb(index);
  uint8_t nearest = 0;
  int best = std::numeric_limits<int>::max();
  for (uint8_t i = 0; i < 16; ++i) {
    const int distance = SquaredDistance(color, kBasic[i]);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace vrn::style
