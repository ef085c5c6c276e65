#include "app/view_frame.h"

#include <algorithm>

#include "platform/canvas.h"

namespace pxv {

TViewSize FittedSize(int width, int height, int boxWidth, int boxHeight) {
  if (width > height) {
    const long long w = boxWidth - kFitBorder;
    return {int(w), int(w * height / width)};
  }
  const long long h = boxHeight - kFitBorder;
  return {int(h * width / height), int(h)};
}

TBitmap VisiblePart(const TBitmap& picture, int left, int top, int boxWidth, int boxHeight) {
  TBitmap part(std::max(0, boxWidth) + kVisibleMargin, std::max(0, boxHeight) + kVisibleMargin,
               TPixelFormat::pfDevice);
  const int right = std::min(picture.Width(), left + part.Width());
  const int bottom = std::min(picture.Height(), top + part.Height());
  left = std::max(0, left);
  top = std::max(0, top);
  if (right > left && bottom > top)
    part.Canvas().CopyRect(Rect(0, 0, right - left, bottom - top), picture, Rect(left, top, right, bottom));
  return part;
}

void DrawGrid(TBitmap& bitmap, int gridWidth, int gridHeight) {
  if (gridWidth <= 0) return;
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = clWhite;
  canvas.Pen.Width = 1;
  for (int k = 0; k <= bitmap.Width() / gridWidth; ++k) {
    canvas.MoveTo(k * gridWidth, 0);
    canvas.LineTo(k * gridWidth, bitmap.Height());
  }
  if (gridHeight <= 0) return;
  for (int k = 0; k <= bitmap.Height() / gridHeight; ++k) {
    canvas.MoveTo(0, k * gridHeight);
    canvas.LineTo(bitmap.Width(), k * gridHeight);
  }
}

TBitmap FitHalftone(const TBitmap& bitmap, TViewSize size) {
  TBitmap stretched(std::max(0, size.Width), std::max(0, size.Height), TPixelFormat::pfDevice);
  if (stretched.Empty()) return stretched;
  stretched.Canvas().StretchMode = TStretchMode::smHalftone;
  stretched.Canvas().StretchDraw(Rect(0, 0, size.Width, size.Height), bitmap);
  return stretched;
}

}  // namespace pxv
