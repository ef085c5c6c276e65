#include "platform/canvas.h"

#include "platform/bitmap.h"

namespace pxv {

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

TColor TCanvas::GetPixel(int x, int y) const { return bitmap_.GetPixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor colour) { bitmap_.SetPixel(x, y, colour); }

}  // namespace pxv
