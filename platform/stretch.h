#pragma once
// The two resamplers behind StretchDraw and CopyRect, on every pixel format.
//
// Rectangles follow StretchBlt: a rectangle whose right edge lies left of its
// left edge (or bottom above top) is mirrored on that axis, and then covers
// the pixels from its first coordinate down to one past its second, so
// Rect(w - 1, 0, -1, h) is columns w - 1 ... 0 in reverse. Destination pixels
// outside the destination, or whose source lies outside the source, are left
// as they are. Palette destinations take the entry nearest to each colour;
// between palette pictures with the same palette the indices are copied.
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// One source pixel per destination pixel: the one under the destination
// pixel's centre. Pixels are repeated or dropped, never mixed.
void StretchNearest(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                    const TRect& destRect);

// Each destination pixel is the average of the source area it covers, weighted
// by how much of each source pixel lies in it (the halftone stretch mode).
// Rows are averaged in bands on the worker pool (the same pixels as one thread).
void StretchHalftone(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                     const TRect& destRect);
// The same, computing only the destination pixels inside clip: each gets the
// value the whole stretch gives it, the rest of the destination is untouched.
// A picture changed in one small area is re-stretched this way.
void StretchHalftoneClipped(const TBitmap& source, const TRect& sourceRect, TBitmap& dest,
                            const TRect& destRect, const TRect& clip);

// The mapping that goes with a whole picture averaged onto a whole view, one
// axis of sourceSize pixels shown over destSize pixels: a view pixel stands
// for the source pixel under its centre (when enlarging, the one it was made
// from; when shrinking, the middle one of those it averages), except that the
// first and last view pixels stand for the first and last source pixels, so
// that a tool reaches the picture's edges. Positions beyond the view map
// beyond the picture. Either size 0 or less maps a position to itself.
int HalftoneSourcePixel(int destPixel, int destSize, int sourceSize);
// Its inverse on edges: the first view pixel that stands for sourceEdge or a
// source pixel after it, so the source pixels [a, b) are those of the view
// pixels [HalftoneDestEdge(a), HalftoneDestEdge(b)).
int HalftoneDestEdge(int sourceEdge, int sourceSize, int destSize);

}  // namespace pxv
