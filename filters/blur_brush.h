#pragma once
// The blur brush: one dab replaces a single pixel by the mean of the square
// around it. The pen width is the radius.
#include "platform/bitmap.h"

namespace pxv {

// One dab at (x, y) with the given radius. The picture becomes 24 bits per
// pixel; each channel of pixel (x, y) becomes the sum of the square's pixels
// that lie inside the picture divided by the full square's (2r + 1)², rounded
// toward zero, so near the edges the brush darkens. A dab outside the picture
// does nothing, not even the conversion. Returns whether it was applied.
bool BlurBrush(TBitmap& picture, int x, int y, int radius);

}  // namespace pxv
