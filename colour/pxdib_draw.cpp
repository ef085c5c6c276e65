// Drawing a TPxDIB on a canvas: the picture goes out as a TBitmap (RLE decoded)
// and is stretched colour-on-colour into the rectangle. The halftone display
// modes first stretch into a picture of the rectangle's size and let the
// engine dither that, so the halftone is computed at the size it is seen.
#include "colour/pxdib.h"
#include "colour/pxdib_canvas.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace pxv {

namespace {

// Sets a canvas's stretch mode for one drawing and puts the old one back.
class TStretchModeScope {
 public:
  TStretchModeScope(TCanvas& canvas, TStretchMode mode) : canvas_(canvas), saved_(canvas.StretchMode) {
    canvas.StretchMode = mode;
  }
  ~TStretchModeScope() { canvas_.StretchMode = saved_; }
  TStretchModeScope(const TStretchModeScope&) = delete;
  TStretchModeScope& operator=(const TStretchModeScope&) = delete;

 private:
  TCanvas& canvas_;
  TStretchMode saved_;
};

void DrawPlain(const TPxDIB& dib, TCanvas& canvas, const TRect& rect) {
  TBitmap bitmap;
  dib.AssignTo(bitmap);
  TStretchModeScope mode(canvas, TStretchMode::smColorOnColor);
  canvas.StretchDraw(rect, bitmap);
}

}  // namespace

void TPxDIB::Draw(TCanvas& canvas, const TRect& rect) {
  TPxInternalDIB& storage = Storage("TPxDIB.Draw");
  if (halftoneDisplay_ == THalftoneDisplay::hdNone) {
    DrawPlain(*this, canvas, rect);
    return;
  }
  if (rect.IsEmpty()) return;
  TPxDIB sized;
  sized.SetBitCount(BitCount());
  sized.SetWidth(rect.Width());
  sized.SetHeight(rect.Height());
  // The palette is immutable, so the sized picture shares it.
  if (const TPxPalette palette = storage.GetPalette()) sized.SetPalette(palette);
  {
    TPxDIBCanvas sizedCanvas(sized);
    DrawPlain(*this, sizedCanvas.Canvas(), Rect(0, 0, rect.Width(), rect.Height()));
  }
  sized.SetPixelFormat(halftoneDisplay_ == THalftoneDisplay::hdColor ? TPxPixelFormat::pxPfHalftone
                                                                      : TPxPixelFormat::pxPfHalftoneBW);
  DrawPlain(sized, canvas, rect);
}

}  // namespace pxv
