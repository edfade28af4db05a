#pragma once

// The 256-colour palette and how its colours degrade on terminals that only
// know the 16 basic ones.

#include <cstdint>

namespace vrn::style {

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The usual RGB value of a palette index: the 16 basic colours, the 6x6x6
// cube (16-231) and the grey ramp (232-255).
Rgb PaletteRgb(uint8_t index);

// The basic colour (0-15) nearest to a palette index. The basic colours map
// to themselves; every other index maps to the basic colour at the smallest
// RGB distance from its own RGB value.
uint8_t NearestBasicColor(uint8_t index);

}  // namespace vrn::style
