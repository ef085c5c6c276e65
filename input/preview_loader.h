#pragma once
// The picture the open and save dialogs preview for a file: MAG files through
// the MAG codec, every other file through the loading routine (with the
// decoder plug-ins), without redrawing anything. Previews are decoded under
// the automatic roads' picture budget, JPEG at the smallest scale that covers
// the preview box.
#include <string>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TSpiPlugIn;

// Whether a picture was decoded into preview. Decoder errors propagate.
bool LoadPreview(const std::string& fileName, TBitmap& preview, TSpiPlugIn* plugIns, const TFitBox& box);

}  // namespace pxv
