#pragma once
// JPEG XL over libjxl: the first frame (of an animation, the first full
// picture), turned as the file says, as 24-bit colour in sRGB coding; grey
// pictures become 24-bit too, deeper samples are rounded to 8 bits by libjxl
// and alpha is dropped (the stored colour kept).
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsJXL(std::span<const std::uint8_t> data);
TPictureBlocks DecodeJXL(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
