#pragma once
// WebP over libwebp: lossy and lossless pictures as 24-bit, alpha dropped as
// the loader drops the alpha of PNG files (the stored colour is kept). Of an
// animation, the first frame as it is shown on the canvas (libwebp's demuxer
// and animation decoder; transparent black where the frame does not reach).
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsWebP(std::span<const std::uint8_t> data);
TPictureBlocks DecodeWebP(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
