#pragma once
// The program's fixed 256-colour halftone palette, and nearest-colour lookup
// on any palette.
//
// Layout of the halftone palette:
//   0..15    the 16 standard colours (black, maroon, green, olive, navy, purple,
//            teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white);
//   16..231  the 6 x 6 x 6 colour cube, entry 16 + r*36 + g*6 + b with the
//            levels 0, 51, 102, 153, 204, 255;
//   232..255 24 greys 10, 20, ..., 240 that neither block above holds.
// Nearest colour is the smallest squared RGB distance; ties go to the lowest
// index, so black (0) and white (15) win over their cube twins.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/colour_types.h"

namespace pxv {

const std::array<TRGBQuad, 256>& HalftonePalette();
const std::array<TRGBQuad, 16>& StandardPalette16();
const std::array<TRGBQuad, 2>& BlackWhitePalette();

// Index of the entry nearest to (r, g, b); the palette must not be empty.
int NearestPaletteIndex(std::span<const TRGBQuad> palette, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b);

// Nearest-colour mapping with a cache, for mapping many pixels onto one palette.
class TNearestColourMap {
 public:
  explicit TNearestColourMap(std::span<const TRGBQuad> palette);
  std::uint8_t operator()(std::uint8_t r, std::uint8_t g, std::uint8_t b);

 private:
  std::vector<TRGBQuad> palette_;
  std::vector<std::uint32_t> cache_;  // (rgb << 8) | index, or kEmpty
};

}  // namespace pxv
