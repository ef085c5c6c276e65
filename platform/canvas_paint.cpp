#include "platform/canvas_paint.h"

#include <QImage>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/halftone_palette.h"
#include "platform/pixel_rows.h"

namespace pxv {
namespace {

using Wide = __int128;  // products of two 33-bit distances

TRect ClipToBitmap(const TBitmap& bitmap, const TRect& r) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, bitmap.Width()),
          std::min(r.Bottom, bitmap.Height())};
}

// QPainter fills the unused byte of 32-bit pixels; the rows keep it 0.
void ClearUnusedBytes(TBitmap& bitmap, const TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = area.Left; x < area.Right; ++x) row[4 * x + 3] = 0;
  }
}

// Columns [left, right) of row y inside the shape inscribed in r.
bool ShapeSpan(TShape shape, const TRect& r, int y, std::int64_t& left, std::int64_t& right) {
  if (r.IsEmpty() || y < r.Top || y >= r.Bottom) return false;
  left = r.Left;
  right = r.Right;
  if (shape == TShape::Rectangle) return true;
  const double a = (double(r.Right) - r.Left) / 2.0, b = (double(r.Bottom) - r.Top) / 2.0;
  const double cx = (double(r.Left) + r.Right) / 2.0, cy = (double(r.Top) + r.Bottom) / 2.0;
  const double dy = (y + 0.5 - cy) / b;
  const double t = 1.0 - dy * dy;
  if (t < 0) return false;
  // The first column whose centre is inside; the right end mirrors it exactly.
  left = std::max<std::int64_t>(r.Left, std::int64_t(std::ceil(cx - a * std::sqrt(t) - 0.5)));
  right = std::int64_t(r.Left) + r.Right - left;
  return left < right;
}

// Columns [left, right) of row y, all inside the bitmap, take the raw value.
void FillRow(TBitmap& bitmap, int y, int left, int right, std::uint32_t value) {
  std::uint8_t* row = bitmap.ScanLine(y);
  const TPixelFormat format = bitmap.PixelFormat();
  if (format == TPixelFormat::pf8bit) {
    std::fill(row + left, row + right, std::uint8_t(value));
    return;
  }
  for (int x = left; x < right; ++x) WritePackedPixel(format, row, x, value);
}

}  // namespace

void FillShape(TBitmap& bitmap, TShape shape, const TRect& outer, const TRect& inner,
               TColor colour) {
  const std::int64_t width = bitmap.Width();
  // Looked up once, at the first pixel: a shape that covers nothing leaves a
  // palette picture without palette as it was, as FillPixels does.
  std::optional<std::uint32_t> value;
  auto fillRow = [&](int y, std::int64_t left, std::int64_t right) {
    left = std::max<std::int64_t>(left, 0);
    right = std::min(right, width);
    if (left >= right) return;
    if (!value) {
      bitmap.EnsurePalette();
      value = RawValueOf(bitmap, colour);
    }
    FillRow(bitmap, y, int(left), int(right), *value);
  };
  const int top = std::max(outer.Top, 0), bottom = std::min(outer.Bottom, bitmap.Height());
  for (int y = top; y < bottom; ++y) {
    std::int64_t left, right, innerLeft, innerRight;
    if (!ShapeSpan(shape, outer, y, left, right)) continue;
    if (!ShapeSpan(shape, inner, y, innerLeft, innerRight)) {
      fillRow(y, left, right);
      continue;
    }
    fillRow(y, left, std::min(innerLeft, right));
    fillRow(y, std::max(innerRight, left), right);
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
  const std::uint32_t value = RawValueOf(bitmap, colour);
  for (int y = r.Top; y < r.Bottom; ++y) FillRow(bitmap, y, r.Left, r.Right, value);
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
    if (BitsPerPixel(format) == 32) ClearUnusedBytes(bitmap, area);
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
  const std::int64_t dx = std::int64_t(to.X) - from.X, dy = std::int64_t(to.Y) - from.Y;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0 || bitmap.Empty()) return;
  bitmap.EnsurePalette();
  const TPixelFormat format = bitmap.PixelFormat();
  const std::uint32_t value = RawValueOf(bitmap, colour);
  // Step i moves one pixel along the major axis; the minor axis follows the
  // exact line rounded to the nearest pixel. Only the steps whose major
  // coordinate lies inside the picture are visited, so far-away end points
  // cost nothing.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major0 = xMajor ? from.X : from.Y, minor0 = xMajor ? from.Y : from.X;
  const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t majorSize = xMajor ? bitmap.Width() : bitmap.Height();
  const std::int64_t minorSize = xMajor ? bitmap.Height() : bitmap.Width();
  std::int64_t first = majorStep > 0 ? -major0 : major0 - majorSize + 1;
  std::int64_t end = majorStep > 0 ? majorSize - major0 : major0 + 1;
  first = std::max<std::int64_t>(first, 0);
  end = std::min(end, steps);
  for (std::int64_t i = first; i < end; ++i) {
    const Wide offset = (2 * Wide(i) * std::llabs(minorDelta) + steps) / (2 * Wide(steps));
    const std::int64_t minor = minor0 + (minorDelta < 0 ? -std::int64_t(offset) : std::int64_t(offset));
    if (minor < 0 || minor >= minorSize) continue;
    const std::int64_t major = major0 + majorStep * i;
    const int x = int(xMajor ? major : minor), y = int(xMajor ? minor : major);
    WritePackedPixel(format, bitmap.ScanLine(y), x, value);
  }
}

void PaintWideLine(TBitmap& bitmap, TPoint from, TPoint to, int width, TColor colour) {
  // Cut the line to the picture grown by the pen first (Liang-Barsky), so the
  // painter never sees coordinates far outside it.
  const double margin = width + 1.0;
  const double x0 = from.X + 0.5, y0 = from.Y + 0.5, dx = double(to.X) - from.X,
               dy = double(to.Y) - from.Y;
  double t0 = 0.0, t1 = 1.0;
  auto clip = [&](double p, double q) {  // keeps the part where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!clip(-dx, x0 + margin) || !clip(dx, bitmap.Width() + margin - x0) ||
      !clip(-dy, y0 + margin) || !clip(dy, bitmap.Height() + margin - y0))
    return;
  const QPointF a(x0 + t0 * dx, y0 + t0 * dy), b(x0 + t1 * dx, y0 + t1 * dy);
  const QRectF box = QRectF(a, b)
                         .normalized()
                         .adjusted(-margin, -margin, margin, margin)
                         .intersected(QRectF(-1, -1, bitmap.Width() + 2.0, bitmap.Height() + 2.0));
  const TRect bounds{int(std::floor(box.left())), int(std::floor(box.top())),
                     int(std::ceil(box.right())), int(std::ceil(box.bottom()))};
  PaintAliased(bitmap, bounds, colour, [&](QPainter& p, const QColor& c) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
  });
}

}  // namespace pxv
