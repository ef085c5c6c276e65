#pragma once
// DirectDraw Surface: the first mip level of uncompressed RGB(A) or luminance
// surfaces described by bit masks (8 to 32 bits per pixel), and of the block
// formats BC1 to BC5 (DXT1, DXT3, DXT5, ATI1, ATI2) and BC7, also behind the
// DX10 extension header with its common uncompressed formats, as a 24-bit
// picture with alpha dropped (the stored colour). Not read: BC6H and other
// floating-point or signed formats, cube maps and volume textures beyond
// their first face or slice.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsDDS(std::span<const std::uint8_t> data);
TPictureBlocks DecodeDDS(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
