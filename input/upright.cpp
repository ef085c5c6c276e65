#include "input/upright.h"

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
  const int bytesPerPixel = bits >= 8 ? (bits + 7) / 8 : 0;  // sub-byte pixels go one by one
  for (int y = 0; y < turnedHeight; ++y) {
    std::uint8_t* row = turned.ScanLine(y);
    for (int x = 0; x < turnedWidth; ++x) {
      const TPoint2 from = StoredPixel(orientation, x, y, w, h);
      if (bytesPerPixel > 0)
        std::memcpy(row + std::size_t(x) * std::size_t(bytesPerPixel),
                    picture.ScanLine(from.y) + std::size_t(from.x) * std::size_t(bytesPerPixel),
                    std::size_t(bytesPerPixel));
      else
        turned.SetIndex(x, y, picture.GetIndex(from.x, from.y));
    }
  }
  picture = std::move(turned);
}

}  // namespace pxv
