#include "app/view_frame.h"

#include <algorithm>
#include <cmath>

#include <cstring>

#include "platform/canvas.h"
#include "platform/parallel.h"
#include "platform/pixel_rows.h"

namespace pxv {

TViewSize FittedSize(int width, int height, int boxWidth, int boxHeight, double deviceRatio) {
  const auto device = [&](int length) { return (long long)std::floor((length - kFitBorder) * deviceRatio); };
  if (width > height) {
    const long long w = device(boxWidth);
    return {int(w), int(w * height / width)};
  }
  const long long h = device(boxHeight);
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
  DrawGrid(bitmap, gridWidth, gridHeight, Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

void DrawGrid(TBitmap& bitmap, int gridWidth, int gridHeight, const TRect& clip) {
  if (gridWidth <= 0) return;
  const TRect area = OrderedClipped(clip, bitmap.Width(), bitmap.Height());
  if (area.IsEmpty()) return;
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen.Color = clWhite;
  canvas.Pen.Width = 1;
  // Lines run across the whole bitmap; within the clip they are its segments
  // (LineTo leaves out the end point either way).
  for (int x = (area.Left + gridWidth - 1) / gridWidth * gridWidth; x < area.Right; x += gridWidth) {
    canvas.MoveTo(x, area.Top);
    canvas.LineTo(x, area.Bottom);
  }
  if (gridHeight <= 0) return;
  for (int y = (area.Top + gridHeight - 1) / gridHeight * gridHeight; y < area.Bottom; y += gridHeight) {
    canvas.MoveTo(area.Left, y);
    canvas.LineTo(area.Right, y);
  }
}

void CopyWithGrid(const TBitmap& picture, int gridWidth, int gridHeight, TBitmap& target) {
  const TPixelFormat format = picture.PixelFormat();
  // A palette picture without palette gets one from its first drawing: the
  // canvas decides that.
  if (gridWidth <= 0 || (IsPaletteFormat(format) && picture.Palette().empty())) {
    target = picture;
    DrawGrid(target, gridWidth, gridHeight);
    return;
  }
  if (target.Width() != picture.Width() || target.Height() != picture.Height() || target.PixelFormat() != format)
    target = TBitmap(picture.Width(), picture.Height(), format);
  target.SetPalette(picture.Palette());
  // The grid's white as the canvas stores it in this format and palette.
  TBitmap probe(1, 1, format);
  probe.SetPalette(picture.Palette());
  DrawGrid(probe, 1, 1);
  const std::uint32_t white = ReadPackedPixel(format, probe.ScanLine(0), 0);
  const int width = picture.Width();
  ParallelFor(std::size_t(picture.Height()), 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t y = begin; y < end; ++y) {
      std::uint8_t* row = target.ScanLine(int(y));
      std::memcpy(row, picture.ScanLine(int(y)), picture.RowBytes());
      const bool across = gridHeight > 0 && y % std::size_t(gridHeight) == 0;
      for (int x = 0; x < width; x += across ? 1 : gridWidth) WritePackedPixel(format, row, x, white);
    }
  });
}

TBitmap FitHalftone(const TBitmap& bitmap, TViewSize size) {
  TBitmap stretched(std::max(0, size.Width), std::max(0, size.Height), TPixelFormat::pfDevice);
  if (stretched.Empty()) return stretched;
  stretched.Canvas().StretchMode = TStretchMode::smHalftone;
  stretched.Canvas().StretchDraw(Rect(0, 0, size.Width, size.Height), bitmap);
  return stretched;
}

}  // namespace pxv
