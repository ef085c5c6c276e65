#pragma once
// Small pictures and their comparisons, shared by the core and the window
// tests.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/bitmap.h"

namespace pxv::test {

// Every pixel in one colour (palette formats take the entry nearest to it).
TBitmap Filled(int width, int height, TPixelFormat format, TColor colour);
TBitmap Filled(int width, int height, TColor colour);  // 24-bit
TBitmap Grey(int width, int height, std::uint8_t value);  // 24-bit
// Blue rising to the right, green rising downwards, red fixed: neighbours
// differ, so a moved or mirrored pixel shows. Made in 24 bits, then converted.
TBitmap Gradient(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
// 24-bit pseudo-random bytes, the same for the same seed: nothing compresses
// and no filter keeps a pixel by chance.
TBitmap Noise(int width, int height, unsigned seed = 1);
// 100 colours (given room for them), two of each 5-6-5 cell (green 0 and 1):
// the high-quality reduction keeps them, the low-quality one merges the pairs.
// Each colour covers run pixels of a row, so that RLE data can compress.
TBitmap HundredColours(int width = 40, int height = 30, int run = 1);

std::set<TColor> ColoursOf(const TBitmap& picture);
// The same size and the same colour at every pixel, whatever the formats.
bool SamePixels(const TBitmap& a, const TBitmap& b);
// The pixel bytes of every row (padding left out), to compare pictures of one
// format byte for byte.
std::vector<std::uint8_t> PixelBytes(const TBitmap& picture);

}  // namespace pxv::test
