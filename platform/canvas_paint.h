#pragma once
// Putting the pixels of one shape in one colour on any TBitmap: the pieces
// TCanvas draws with. Palette pictures get the entry nearest to the colour on
// every covered pixel; nothing is anti-aliased.
#include <QColor>
#include <QPainter>
#include <functional>
#include <span>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// The raw value (palette index or packed pixel) that stands for the colour.
// The drawing functions below give a palette picture without palette its
// default palette first.
std::uint32_t RawValueOf(const TBitmap& bitmap, TColor colour);

// The rectangle's pixels (clipped to the bitmap) take the colour.
void FillPixels(TBitmap& bitmap, const TRect& rect, TColor colour);

// Runs draw with a painter in the bitmap's coordinates, clipped to `bounds`
// (which must hold everything draw touches); draw paints in the QColor it is
// given. True-colour pictures are painted directly through their QImage view;
// palette pictures through a coverage mask of `bounds`.
void PaintAliased(TBitmap& bitmap, const TRect& bounds, TColor colour,
                  const std::function<void(QPainter&, const QColor&)>& draw);

enum class TShape { Rectangle, Ellipse };

// The pixels of the shape inscribed in `outer` that are not in the one
// inscribed in `inner` (an empty inner takes nothing away) take the colour.
// Pixels count when their centres lie inside; the result is symmetric.
void FillShape(TBitmap& bitmap, TShape shape, const TRect& outer, const TRect& inner,
               TColor colour);

// A 1-pixel line from `from` up to but not including `to`.
void PlotLine(TBitmap& bitmap, TPoint from, TPoint to, TColor colour);

// A line `width` pixels wide with round ends over both end points.
void PaintWideLine(TBitmap& bitmap, TPoint from, TPoint to, int width, TColor colour);

}  // namespace pxv
