#pragma once
// DirectDraw Surface: the first mip level of uncompressed RGB(A) or luminance
// surfaces described by bit masks (8 to 32 bits per pixel), and of the block
// formats DXT1, DXT3 and DXT5, as a 24-bit picture with alpha dropped. Not
// read: the DX10 extension header, cube maps and volume textures beyond their
// first face or slice.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsDDS(std::span<const std::uint8_t> data);
TPictureBlocks DecodeDDS(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
