#pragma once
// The pictures the view paints, built from the working picture without
// touching it: the visible part at actual size, or the whole picture fitted
// into the window, each with the grid drawn in.
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// Extra pixels copied beyond the visible area at actual size.
inline constexpr int kVisibleMargin = 32;
// What the fitted view leaves free of the window's longer side.
inline constexpr int kFitBorder = 10;

struct TViewSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TViewSize&, const TViewSize&) = default;
};

// The size of a width × height picture fitted into a scroll box of
// boxWidth × boxHeight: by its longer side only (integer arithmetic). The
// box and its border are in window units of deviceRatio device pixels; the
// size is in device pixels, so the picture is fitted at the display's
// resolution.
TViewSize FittedSize(int width, int height, int boxWidth, int boxHeight, double deviceRatio = 1);

// The region of the picture whose top-left corner is (left, top), copied into
// a display-format bitmap of (boxWidth + margin) × (boxHeight + margin); what
// lies beyond the picture's edge keeps the bitmap's initial black.
TBitmap VisiblePart(const TBitmap& picture, int left, int top, int boxWidth, int boxHeight);

// White 1-pixel grid lines every gridWidth across and gridHeight down,
// anchored at the bitmap's top-left corner; nothing when gridWidth is 0.
void DrawGrid(TBitmap& bitmap, int gridWidth, int gridHeight);
// The picture with that grid drawn in, into target: the pixels of a copy
// given to DrawGrid, made in row bands on the worker pool, and into target's
// own memory when it already has the picture's size and format.
void CopyWithGrid(const TBitmap& picture, int gridWidth, int gridHeight, TBitmap& target);
// The same grid's pixels inside clip only.
void DrawGrid(TBitmap& bitmap, int gridWidth, int gridHeight, const TRect& clip);

// The bitmap stretched to size with the averaging (halftone) resampler.
TBitmap FitHalftone(const TBitmap& bitmap, TViewSize size);

}  // namespace pxv
