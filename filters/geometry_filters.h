#pragma once
// The geometry operations of "画像編集(&G)": mirror and upside down (surface
// codes 10 and 11, here also on 24-bit rows), scaling by a percentage and the
// cut to a rectangle. Scaling and cutting act on the working picture directly.
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

// Code 10 on 24-bit rows: column x lands on width − 1 − x.
void MirrorRows(TBitmap& picture);
// Code 11 on 24-bit rows: row y lands on height − 1 − y.
void FlipRows(TBitmap& picture);

// Trunc(size × percent / 100): the size a picture of `size` pixels scales to.
long long ScaledSize(int size, int percent);
// The picture redrawn at Trunc(width × p / 100) × Trunc(height × p / 100), by
// the nearest pixel (one source pixel per target pixel, never mixed), in the
// display's format. The result may be 0 × 0. A result that a filter run could
// not hold within the picture budget (filters/filter_budget.h) is refused with
// EOutOfMemory, and the picture stays as it was.
void ScalePicture(TBitmap& picture, int percent);

// The picture cut down to the area (ordered and clipped to the picture, not
// empty), in its own pixel format and palette.
void CutToArea(TBitmap& picture, const TRect& area);

}  // namespace pxv
