#include "platform/canvas_paint.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/halftone_palette.h"
#include "platform/pixel_rows.h"

namespace pxv {
namespace {

TRect ClipToBitmap(const TBitmap& bitmap, const TRect& r) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bitmap.Width()),
          std::min(r.Bottom, bitmap.Height())};
}

bool Has32BitRows(TPixelFormat format) {
  return format == TPixelFormat::pf32bit || format == TPixelFormat::pfDevice;
}

// QPainter fills the unused byte of 32-bit pixels; the rows keep it 0.
void ClearUnusedBytes(TBitmap& bitmap, const TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = area.Left; x < area.Right; ++x) row[4 * x + 3] = 0;
  }
}

// Columns [left, right) of row y inside the shape inscribed in r.
bool ShapeSpan(TShape shape, const TRect& r, int y, int& left, int& right) {
  if (r.IsEmpty() || y < r.Top || y >= r.Bottom) return false;
  left = r.Left;
  right = r.Right;
  if (shape == TShape::Rectangle) return true;
  const double a = r.Width() / 2.0, b = r.Height() / 2.0;
  const double cx = (double(r.Left) + r.Right) / 2.0, cy = (double(r.Top) + r.Bottom) / 2.0;
  const double dy = (y + 0.5 - cy) / b;
  const double t = 1.0 - dy * dy;
  if (t < 0) return false;
  // The first column whose centre is inside; the right end mirrors it exactly.
  left = int(std::ceil(cx - a * std::sqrt(t) - 0.5));
  right = int((long long)r.Left + r.Right - left);
  return left < right;
}

}  // namespace

void FillShape(TBitmap& bitmap, TShape shape, const TRect& outer, const TRect& inner,
               TColor colour) {
  const int top = std::max(outer.Top, 0), bottom = std::min(outer.Bottom, bitmap.Height());
  for (int y = top; y < bottom; ++y) {
    int left, right, innerLeft, innerRight;
    if (!ShapeSpan(shape, outer, y, left, right)) continue;
    if (!ShapeSpan(shape, inner, y, innerLeft, innerRight)) {
      FillPixels(bitmap, {left, y, right, y + 1}, colour);
      continue;
    }
    FillPixels(bitmap, {left, y, std::min(innerLeft, right), y + 1}, colour);
    FillPixels(bitmap, {std::max(innerRight, left), y, right, y + 1}, colour);
  }
}

std::uint32_t RawValueOf(const TBitmap& bitmap, TColor colour) {
  if (IsPaletteFormat(bitmap.PixelFormat()))
    return std::uint32_t(NearestPaletteIndex(bitmap.Palette(), GetRValue(colour),
                                             GetGValue(colour), GetBValue(colour)));
  std::uint8_t packed[4] = {};
  const TRGBQuad quad = QuadOf(colour);
  PixelRowWriter(bitmap.PixelFormat(), {}).Write(&quad, 1, packed);
  return ReadPackedPixel(bitmap.PixelFormat(), packed, 0);
}

void FillPixels(TBitmap& bitmap, const TRect& rect, TColor colour) {
  const TRect r = ClipToBitmap(bitmap, rect);
  if (r.IsEmpty()) return;
  bitmap.EnsurePalette();
  const TPixelFormat format = bitmap.PixelFormat();
  const std::uint32_t value = RawValueOf(bitmap, colour);
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    if (format == TPixelFormat::pf8bit) {
      std::fill(row + r.Left, row + r.Right, std::uint8_t(value));
      continue;
    }
    for (int x = r.Left; x < r.Right; ++x) WritePackedPixel(format, row, x, value);
  }
}

void PaintAliased(TBitmap& bitmap, const TRect& bounds, TColor colour,
                  const std::function<void(QPainter&, const QColor&)>& draw) {
  const TRect area = ClipToBitmap(bitmap, bounds);
  if (area.IsEmpty()) return;
  bitmap.EnsurePalette();
  const QRect clip(area.Left, area.Top, area.Width(), area.Height());
  const TPixelFormat format = bitmap.PixelFormat();
  if (!IsPaletteFormat(format)) {
    QImage view = bitmap.ImageView();
    {
      QPainter painter(&view);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      painter.setClipRect(clip);
      draw(painter, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    if (Has32BitRows(format)) ClearUnusedBytes(bitmap, area);
    return;
  }
  QImage mask(clip.size(), QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(-clip.x(), -clip.y());
    draw(painter, QColor(Qt::black));
  }
  const std::uint32_t value = RawValueOf(bitmap, colour);
  for (int y = area.Top; y < area.Bottom; ++y) {
    const uchar* covered = mask.constScanLine(y - area.Top);
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = area.Left; x < area.Right; ++x)
      if (covered[x - area.Left] >= 128) WritePackedPixel(format, row, x, value);
  }
}

void PlotLine(TBitmap& bitmap, TPoint from, TPoint to, TColor colour) {
  bitmap.EnsurePalette();
  const TPixelFormat format = bitmap.PixelFormat();
  const std::uint32_t value = RawValueOf(bitmap, colour);
  // Bresenham on 64-bit error terms, so far-away end points cannot overflow.
  const std::int64_t dx = std::abs(std::int64_t(to.X) - from.X);
  const std::int64_t dy = -std::abs(std::int64_t(to.Y) - from.Y);
  const int sx = from.X < to.X ? 1 : -1;
  const int sy = from.Y < to.Y ? 1 : -1;
  std::int64_t error = dx + dy;
  int x = from.X, y = from.Y;
  while (x != to.X || y != to.Y) {
    if (x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height())
      WritePackedPixel(format, bitmap.ScanLine(y), x, value);
    const std::int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace pxv
