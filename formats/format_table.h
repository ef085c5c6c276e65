#pragma once
// What the image information window says about a picture: its colour depth in
// words and a line about its file format.
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace pxv {

// "24Bit/1677万色" and the like; empty for the display's own format.
std::string ColourDepthText(TPixelFormat format);

// The format line of a known picture format, marked ○ for lossless and × for
// lossy formats; empty for an extension outside the table. The extension
// includes its dot and is compared ignoring case (".JPG" is known, ".jpeg" not).
std::string FormatDescription(std::string_view extension);

}  // namespace pxv
