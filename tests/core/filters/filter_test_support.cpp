#include "filter_test_support.h"

namespace pxv::test {

TBitmap PictureOf(const std::vector<TBgr>& pixels) {
  TBitmap picture(int(pixels.size()), 1, TPixelFormat::pf24bit);
  std::uint8_t* row = picture.ScanLine(0);
  for (const TBgr& p : pixels) {
    *row++ = std::uint8_t(p.B);
    *row++ = std::uint8_t(p.G);
    *row++ = std::uint8_t(p.R);
  }
  return picture;
}

TBgr PixelAt(const TBitmap& picture24, int x, int y) {
  const std::uint8_t* p = picture24.ScanLine(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

}  // namespace pxv::test
