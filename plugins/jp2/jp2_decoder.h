#pragma once
// JPEG 2000 over openjpeg: JP2 files and bare codestreams (.j2k), every tile
// at full resolution. Grey (with or without alpha) becomes an 8-bit grey
// picture, colour (RGB, sYCC, CMYK) 24-bit; samples of any precision are
// scaled to 8 bits and alpha is dropped (the stored colour kept). Colour
// profiles are not applied.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsJPEG2000(std::span<const std::uint8_t> data);
TPictureBlocks DecodeJPEG2000(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
