#pragma once
// Windows icons and cursors (ICO, CUR): the largest picture of the file (the
// most pixels, then the most bits per pixel). Pictures stored as PNG are read
// through libpng; the others are device-independent bitmaps of 1, 4, 8, 16,
// 24 or 32 bits per pixel followed by their AND mask, whose stored height
// counts both. Palette pictures stay 8-bit with their palette, the others
// become 24-bit. Transparency (the AND mask, alpha) is dropped and each pixel
// shows its stored colour, as in the other readers.
#include <cstdint>
#include <span>

#include "plugins/common/spi_blocks.h"

namespace pxv::spi {

bool IsICO(std::span<const std::uint8_t> data);
TPictureBlocks DecodeICO(std::span<const std::uint8_t> data);

}  // namespace pxv::spi
