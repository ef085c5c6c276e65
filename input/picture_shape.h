#pragma once
// What a picture file holds, read from its header: the size and the depth
// LoadByExtension would give it, for the image information lines of the
// converter. The decoders make the refusals they make before allocating (the
// picture budget, a file too short for its picture), so a header alone can
// never cost the memory of the picture it declares.
#include <optional>
#include <string>

#include "input/loader.h"
#include "platform/bitmap.h"

namespace pxv {

struct TPictureShape {
  int Width = 0;
  int Height = 0;
  TPixelFormat Format = TPixelFormat::pf24bit;
};

// JPEG, PNG and BMP files from their headers (a BMP file's pixels are read
// but RLE codes are not expanded); the plug-ins' formats, which offer no
// header of their own, by decoding. Nothing when LoadByExtension would decode
// nothing; decoder failures propagate as the decoder's exception.
std::optional<TPictureShape> ReadPictureShape(const std::string& fileName, const TLoadContext& context);

}  // namespace pxv
