#pragma once
// The XYZ pictures of RPG Maker: "XYZ1", width and height as little-endian
// 16-bit values, then one zlib stream holding a 256-entry RGB palette (768
// bytes) and width × height 8-bit indices, rows top-down. Anything after the
// stream's end is ignored; a stream that ends early is damaged.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsXYZ(std::span<const std::uint8_t> data);
// An 8-bit picture with its 256-entry palette; EBrokenData for damaged data.
TPictureBlocks DecodeXYZ(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
