#pragma once
// Small pictures and comparisons shared by the colour tests of the core and of
// the windows.
#include <cstdint>
#include <set>

#include "platform/bitmap.h"

namespace pxv::test {

inline std::set<TColor> ColoursOf(const TBitmap& picture) {
  std::set<TColor> colours;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.GetPixel(x, y));
  return colours;
}

inline bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// 100 colours (given room for them), two of each 5-6-5 cell (green 0 and 1):
// the high-quality reduction keeps them, the low-quality one merges the pairs.
// Each colour covers run pixels of a row, so that RLE data can compress.
inline TBitmap HundredColours(int width = 40, int height = 30, int run = 1) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = (x / run + width / run * y) % 100, cell = i / 2;
      picture.SetPixel(x, y, RGB(std::uint8_t(cell % 10 * 24), std::uint8_t(i % 2), std::uint8_t(cell / 10 * 40)));
    }
  return picture;
}

}  // namespace pxv::test
