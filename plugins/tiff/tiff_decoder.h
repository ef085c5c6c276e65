#pragma once
// TIFF over libtiff: the first page, in strips or tiles, with the compressions
// libtiff reads. Palette pictures of up to 8 bits in strips stay 8-bit with
// their colour map, 8-bit RGB and RGBA in strips are read as stored (alpha
// dropped, the stored colour kept); every other kind (1 to 16-bit grey, 16-bit
// RGB, 8-bit CMYK, YCbCr, tiled and planar layouts) goes through libtiff's
// RGBA reader, which takes the high byte of 16-bit samples, and becomes
// 24-bit. Not read: 16-bit CMYK, which that reader refuses.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsTIFF(std::span<const std::uint8_t> data);
TPictureBlocks DecodeTIFF(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
