#pragma once
// The palette of evenly spaced greys from black to white that greyscale
// pictures are given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/colour_types.h"

namespace pxv {

inline std::vector<TRGBQuad> GreyPalette(int entries) {
  std::vector<TRGBQuad> palette(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const auto grey = std::uint8_t(i * 255 / (entries - 1));
    palette[std::size_t(i)] = TRGBQuad{grey, grey, grey, 0};
  }
  return palette;
}

}  // namespace pxv
