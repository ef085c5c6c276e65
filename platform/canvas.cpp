#include "platform/canvas.h"

#include <QPolygonF>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/bitmap.h"
#include "platform/canvas_paint.h"
#include "platform/stretch.h"

namespace pxv {
namespace {

// a * b / c with a 64-bit product, rounded half away from zero.
int MulDiv(int a, int b, int c) {
  const long long product = (long long)a * b;
  const long long rounded = (std::llabs(product) + c / 2) / c;
  return int(product < 0 ? -rounded : rounded);
}

TRect Normalised(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int Saturated(long long v) {
  return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Grown by `by` on every side (shrunk when negative); far-out edges saturate.
TRect Grown(const TRect& r, int by) {
  return {Saturated((long long)r.Left - by), Saturated((long long)r.Top - by),
          Saturated((long long)r.Right + by), Saturated((long long)r.Bottom + by)};
}


}  // namespace

int TFont::Size() const { return MulDiv(std::abs(Height), 72, 96); }

void TFont::SetSize(int points) { Height = MulDiv(points, 96, 72); }

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  const TPoint from = penPos_;
  penPos_ = {x, y};
  if (Pen.Width <= 1) {
    PlotLine(bitmap_, from, penPos_, Pen.Color);
    return;
  }
  PaintWideLine(bitmap_, from, penPos_, Pen.Width, Pen.Color);
}

// The pen is centred on the shape's outline: `width` pixels across, half of
// them (rounded down) outside.
void TCanvas::Outlined(TShape shape, int x1, int y1, int x2, int y2) {
  const TRect r = Normalised(x1, y1, x2, y2);
  if (r.IsEmpty()) return;
  if (Brush.Style == TBrushStyle::bsSolid) FillShape(bitmap_, shape, r, {}, Brush.Color);
  const int width = std::max(Pen.Width, 1);
  FillShape(bitmap_, shape, Grown(r, width / 2), Grown(r, -(width + 1) / 2), Pen.Color);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Outlined(TShape::Rectangle, x1, y1, x2, y2);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { Outlined(TShape::Ellipse, x1, y1, x2, y2); }

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (Brush.Style == TBrushStyle::bsSolid) {
    QPolygonF polygon;
    TRect bounds{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
      polygon << QPointF(p.X + 0.5, p.Y + 0.5);
      bounds = {std::min(bounds.Left, p.X), std::min(bounds.Top, p.Y),
                std::max(bounds.Right, p.X), std::max(bounds.Bottom, p.Y)};
    }
    bounds = Grown(bounds, 1);
    PaintAliased(bitmap_, bounds, Brush.Color, [&](QPainter& p, const QColor& colour) {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(polygon, Qt::OddEvenFill);
    });
  }
  const TPoint saved = penPos_;
  MoveTo(points.back().X, points.back().Y);
  for (const TPoint& p : points) LineTo(p.X, p.Y);
  penPos_ = saved;
}

void TCanvas::FillRect(const TRect& r) {
  if (Brush.Style == TBrushStyle::bsSolid)
    FillPixels(bitmap_, Normalised(r.Left, r.Top, r.Right, r.Bottom), Brush.Color);
}

void TCanvas::FrameRect(const TRect& r) {
  if (Brush.Style == TBrushStyle::bsClear) return;
  const TPen saved = Pen;
  const TBrushStyle style = Brush.Style;
  Pen = {Brush.Color, 1};
  Brush.Style = TBrushStyle::bsClear;
  Rectangle(r);
  Pen = saved;
  Brush.Style = style;
}

TColor TCanvas::GetPixel(int x, int y) const { return bitmap_.GetPixel(x, y); }

void TCanvas::SetPixel(int x, int y, TColor colour) { bitmap_.SetPixel(x, y, colour); }

void TCanvas::Draw(int x, int y, const TBitmap& source) {
  CopyRect(Rect(x, y, Saturated((long long)x + source.Width()),
                Saturated((long long)y + source.Height())),
           source, Rect(0, 0, source.Width(), source.Height()));
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  CopyRect(dest, source, Rect(0, 0, source.Width(), source.Height()));
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
  auto extent = [](int from, int to) { return std::llabs((long long)to - from); };
  const bool sameSize = extent(dest.Left, dest.Right) == extent(sourceRect.Left, sourceRect.Right) &&
                        extent(dest.Top, dest.Bottom) == extent(sourceRect.Top, sourceRect.Bottom);
  if (StretchMode == TStretchMode::smHalftone && !sameSize)
    StretchHalftone(source, sourceRect, bitmap_, dest);
  else
    StretchNearest(source, sourceRect, bitmap_, dest);
}

}  // namespace pxv
