#pragma once
// Copies an area of an X screen, pixel for pixel, into a 24-bit picture.
#include <QRect>
#include <optional>

#include "platform/bitmap.h"

namespace pxv {

class TXConnection;

// The area in root-window device pixels. The picture has the area's full size;
// parts outside the screen are black. Nothing when the area is empty or the
// server refuses the copy (a screen format this reader does not know: it
// reads 16, 24 and 32-bit true-colour screens). Raises EOutOfMemory when the
// picture would exceed the picture budget.
std::optional<TBitmap> GrabScreenArea(TXConnection& x, const QRect& area);

}  // namespace pxv
