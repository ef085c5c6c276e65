#include "colour/pxdib_canvas.h"

#include <algorithm>
#include <cstring>

#include "colour/bmp_header.h"

namespace pxv {

TPxDIBCanvas::TPxDIBCanvas(TPxDIB& dib) : dib_(dib), storage_(nullptr) {
  const TPxPixelFormat format = dib.PixelFormat();
  if (!dib.UseFMO() || IsRLEFormat(format))
    throw EPxDIBCanvasFailed("TPxDIBCanvas.Create: Cannot Create Canvas");
  dib.UniqueDIB();
  dib.AssignTo(bitmap_);
  storage_ = dib.internal_;
}

TPxDIBCanvas::~TPxDIBCanvas() {
  // A destructor cannot report: a failure here (memory for unsharing, or an
  // OnChange handler that throws) loses the drawing rather than the program.
  try {
    WriteBack();
  } catch (...) {
  }
}

void TPxDIBCanvas::WriteBack() {
  if (dib_.internal_ != storage_) return;
  dib_.UniqueDIB();
  TPxInternalDIB& storage = *dib_.internal_;
  TDIBImage& image = storage.MutableImage();
  PXV_ASSERT(bitmap_.Width() == image.Width() && bitmap_.Height() == image.Height() &&
                 bitmap_.BitCount() == image.Header.biBitCount,
             "TPxDIBCanvas.Destroy: Canvas Bitmap Changed");
  const std::size_t rowBytes = bitmap_.RowBytes();
  for (int y = 0; y < bitmap_.Height(); ++y)
    std::memcpy(image.Pixels.Data() + RowOffsetFromTop(image, y), bitmap_.ScanLine(y), rowBytes);
  // Drawing on a picture without colours gives the bitmap a palette of its own.
  const std::span<const TRGBQuad> palette = bitmap_.Palette();
  const std::size_t count = std::min<std::size_t>(image.Header.biClrUsed, kMaxColours);
  if (IsPaletteFormat(bitmap_.PixelFormat()) &&
      !std::equal(palette.begin(), palette.end(), image.Colors.begin(), image.Colors.begin() + count)) {
    std::copy(palette.begin(), palette.end(), image.Colors.begin());
    image.Header.biClrUsed = std::uint32_t(palette.size());
    storage.UpdatePalette();
  }
  dib_.UpdatePaletteModified();
  dib_.Changed();
}

}  // namespace pxv
