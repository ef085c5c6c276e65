#pragma once
// GIF over giflib: the first frame, interlaced or not, placed at its offset on
// the logical screen (enlarged where the frame reaches beyond it), as an 8-bit
// picture with the frame's colour map. Transparent pixels and the screen
// around the frame show the screen's background colour. Later frames of an
// animation are not read; a frame whose data ends early is refused.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsGIF(std::span<const std::uint8_t> data);
TPictureBlocks DecodeGIF(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
