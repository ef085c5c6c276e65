#pragma once
// Truevision TGA: image types 1, 2, 3 (colour-mapped, true-colour, grey) and
// their run-length forms 9, 10, 11; 8, 15, 16, 24 and 32 bits per pixel;
// either origin and either horizontal direction. Colour-mapped pictures whose
// map fits 256 entries stay 8-bit with their palette, and so do 8-bit grey
// ones; everything else becomes 24-bit, alpha dropped. Not read: the developer
// and extension areas of version 2 files, and the postage-stamp image.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

// TGA has no signature: the header's fields must all make sense.
bool LooksLikeTGA(std::span<const std::uint8_t> data);
TPictureBlocks DecodeTGA(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
