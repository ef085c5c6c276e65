#pragma once
// ZSoft PCX: 1 bit in 1 to 4 planes (2 to 16 colours of the header's
// palette; one plane is black and white), 2 and 4 bits in one plane (the
// header's palette), 8 bits in one plane (the 256 colours after the pixels, or
// grey when the file has none) and 8 bits in 3 or 4 planes (colour; the fourth
// plane, alpha, is dropped); run-length coded or stored. Palette pictures stay
// 8-bit with their palette, colour ones become 24-bit.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsPCX(std::span<const std::uint8_t> data);
TPictureBlocks DecodePCX(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
