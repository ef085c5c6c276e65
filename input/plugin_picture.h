#pragma once
// The picture a decoder plug-in hands back from GetPicture: an info block (a
// BITMAPINFOHEADER and its colour table) and a pixel block. Both come from code
// outside the program, so every size in them is checked against the lengths of
// the blocks before a byte is read.
#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

namespace pxv {

// Fills target from the two blocks. 1, 4 and 8-bit pictures keep their depth
// and colour table; 16, 24 and 32-bit ones (BI_RGB or BI_BITFIELDS) become
// 24 bits. Rows are bottom-up for a positive height, top-down for a negative
// one. Returns false, leaving the target as it was, when the blocks do not hold
// the picture their header describes; a picture over the picture budget raises
// its EOutOfMemory, also leaving the target.
bool PictureFromPlugInBlocks(const std::uint8_t* info, std::size_t infoSize,
                             const std::uint8_t* pixels, std::size_t pixelsSize, TBitmap& target);

}  // namespace pxv
