#pragma once
// Turning a loaded picture the way its EXIF orientation says it was meant to
// be seen, in any pixel format, the palette kept.
#include "platform/bitmap.h"

namespace pxv {

// orientation 1..8 as ExifOrientation gives it; 1 leaves the picture alone.
// The turned copy is checked against the picture budget with the original
// still held; over it, EOutOfMemory and the picture is unchanged.
void TurnUpright(TBitmap& picture, int orientation);

}  // namespace pxv
