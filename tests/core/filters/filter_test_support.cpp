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

std::vector<std::uint8_t> PixelBytes(const TBitmap& picture) {
  std::vector<std::uint8_t> bytes;
  const std::size_t rowBytes = (std::size_t(picture.Width()) * std::size_t(picture.BitCount()) + 7) / 8;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* row = picture.ScanLine(y);
    bytes.insert(bytes.end(), row, row + rowBytes);
  }
  return bytes;
}

}  // namespace pxv::test
