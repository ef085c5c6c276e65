#pragma once
// The bitmap component and the clipboard. A packed DIB travels as "image/bmp"
// data: a BMP file, i.e. the packed DIB behind a 14-byte file header.
#include "colour/pxgraphic.h"

class QClipboard;

namespace pxv {

inline constexpr const char* kClipboardBmpMime = "image/bmp";

// Assigning the clipboard: its data of the graphic's clipboard format goes to
// LoadFromClipboardFormat (no such data: that operation's error).
void AssignFromClipboard(TPxGraphic& graphic, const QClipboard& clipboard);
// The graphic's SaveToClipboardFormat data, placed on the clipboard.
void CopyToClipboard(const TPxGraphic& graphic, QClipboard& clipboard);

}  // namespace pxv
