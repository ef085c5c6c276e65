#pragma once
// What a picture becomes to be stored as MAG: 4 or 8 bits per pixel and a
// width that fills whole flag bytes.
#include "platform/bitmap.h"

namespace pxv {

// 1 bit becomes 4 bits on the standard 16 colours; 4 and 8 bits stay; every
// other depth becomes 8 bits by nearest colour on the halftone palette, without
// dithering. The width is rounded up to a multiple of 8 (4 bits) or 4 (8 bits)
// pixels with white columns on the right.
TBitmap NormaliseForMag(const TBitmap& source);

// The width rounded up to the MAG width unit of the pixel format.
int MagWidthFor(int width, TPixelFormat format);

}  // namespace pxv
