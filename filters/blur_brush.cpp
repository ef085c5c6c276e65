#include "filters/blur_brush.h"

#include <algorithm>
#include <cstdint>

namespace pxv {

bool BlurBrush(TBitmap& picture, int x, int y, int radius) {
  if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return false;
  picture.SetPixelFormat(TPixelFormat::pf24bit);
  const long long r = std::max(0, radius);
  // The square is clipped once; each of its rows is then summed as bytes.
  const int left = int(std::max<long long>(0, x - r));
  const int right = int(std::min<long long>(picture.Width() - 1, x + r));
  const int top = int(std::max<long long>(0, y - r));
  const int bottom = int(std::min<long long>(picture.Height() - 1, y + r));
  unsigned long long sum[3] = {};
  for (int row = top; row <= bottom; ++row) {
    const std::uint8_t* pixel = picture.ScanLine(row) + std::size_t(left) * 3;
    for (int column = left; column <= right; ++column, pixel += 3)
      for (int channel = 0; channel < 3; ++channel) sum[channel] += pixel[channel];
  }
  // At most (2^32 - 1)², which an unsigned 64-bit value still holds.
  const unsigned long long side = 2 * r + 1;
  const unsigned long long area = side * side;
  std::uint8_t* target = picture.ScanLine(y) + std::size_t(x) * 3;
  for (int channel = 0; channel < 3; ++channel) target[channel] = std::uint8_t(sum[channel] / area);
  return true;
}

}  // namespace pxv
