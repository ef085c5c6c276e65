#pragma once
// The picture the open and save dialogs preview for a file: MAG files through
// the MAG codec, every other file through the loading routine (with the
// decoder plug-ins), without redrawing anything.
#include <string>

#include "platform/bitmap.h"

namespace pxv {

class TSpiPlugIn;

// Whether a picture was decoded into preview. Decoder errors propagate.
bool LoadPreview(const std::string& fileName, TBitmap& preview, TSpiPlugIn* plugIns);

}  // namespace pxv
