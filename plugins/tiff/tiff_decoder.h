#pragma once
// TIFF over libtiff: the first page, in strips or tiles, contiguous or planar,
// with the compressions libtiff reads, as the upright picture its Orientation
// gives (width and height swapped for 5 to 8). The plug-in reads the decoded
// samples itself: grey, RGB and CMYK of 1 to 16 bits scaled to 8 bits with
// rounding, colour with transparency as the stored colour (associated alpha
// divided out), CIELab and ICCLab through LittleCMS to sRGB, palette pictures
// of up to 8 bits as 8-bit with their colour map; JPEG's YCbCr comes out of
// libtiff as RGB. Other kinds (other YCbCr, LogLuv) go through libtiff's RGBA
// reader. Floating-point and 32-bit samples are not read. Before anything is
// allocated every strip must lie in the file and the file must be able to
// hold the decoded strips by its compression's largest ratio.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsTIFF(std::span<const std::uint8_t> data);
TPictureBlocks DecodeTIFF(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
