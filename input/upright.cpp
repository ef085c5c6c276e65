#include "input/upright.h"

#include <cstddef>
#include <cstring>

#include "platform/picture_budget.h"

namespace pxv {

namespace {

struct TPoint2 {
  int x, y;
};

// Where the pixel shown at (x, y) lies in the stored picture of width w and
// height h, for each orientation.
TPoint2 StoredPixel(int orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
  }
}

// One shown row from pixels of N bytes that lie step bytes apart in the stored picture.
template <int N>
void CopyRow(std::uint8_t* out, const std::uint8_t* in, std::ptrdiff_t step, int count) {
  for (std::ptrdiff_t i = 0; i < count; ++i) std::memcpy(out + i * N, in + i * step, N);
}

}  // namespace

void TurnUpright(TBitmap& picture, int orientation) {
  if (orientation < 2 || orientation > 8 || picture.Empty()) return;
  const int w = picture.Width(), h = picture.Height();
  const bool quarterTurn = orientation >= 5;
  const int turnedWidth = quarterTurn ? h : w, turnedHeight = quarterTurn ? w : h;
  // The copy and the original are held together for a moment.
  CheckPictureBudget(std::uint64_t(turnedWidth), std::uint64_t(turnedHeight) * 2, picture.BitCount());
  TBitmap turned(turnedWidth, turnedHeight, picture.PixelFormat());
  turned.SetPalette(picture.Palette());
  const int bits = picture.BitCount();
  const std::ptrdiff_t pixelBytes = (bits + 7) / 8, rowBytes = std::ptrdiff_t(picture.RowBytes());
  // Along a shown row the stored pixel moves by one constant step.
  const TPoint2 first = StoredPixel(orientation, 0, 0, w, h), second = StoredPixel(orientation, 1, 0, w, h);
  const std::ptrdiff_t step = (second.y - first.y) * rowBytes + (second.x - first.x) * pixelBytes;
  for (int y = 0; y < turnedHeight; ++y) {
    const TPoint2 start = StoredPixel(orientation, 0, y, w, h);
    std::uint8_t* out = turned.ScanLine(y);
    const std::uint8_t* in = picture.ScanLine(start.y) + start.x * pixelBytes;
    switch (bits) {
      case 8: CopyRow<1>(out, in, step, turnedWidth); break;
      case 15:
      case 16: CopyRow<2>(out, in, step, turnedWidth); break;
      case 24: CopyRow<3>(out, in, step, turnedWidth); break;
      case 32: CopyRow<4>(out, in, step, turnedWidth); break;
      default:  // pixels smaller than a byte, one by one
        for (int x = 0; x < turnedWidth; ++x) {
          const TPoint2 from = StoredPixel(orientation, x, y, w, h);
          turned.SetIndex(x, y, picture.GetIndex(from.x, from.y));
        }
    }
  }
  picture = std::move(turned);
}

}  // namespace pxv
