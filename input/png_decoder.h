#pragma once
// PNG decoding over libpng: every colour type and bit depth of the format, also
// interlaced, into the picture formats below. Transparency (alpha channels and
// tRNS) is never applied, chunks other than IHDR, PLTE, IDAT and IEND are
// skipped, and chunk CRCs are not checked.
//
//   grey 1 bit             1 bit, palette black and white
//   grey 2 bits            4 bits (each sample widened), the greys 0, 85, 170, 255
//   grey 4 bits            4 bits, the 16 greys 0, 17, ..., 255
//   grey 8 and 16 bits     8 bits, the 256 greys (16-bit samples give their high byte)
//   indexed 1, 4, 8 bits   the same depth, with the PLTE entries as palette
//   indexed 2 bits         4 bits (each index widened), with the PLTE entries
//   everything else        24 bits (high bytes of 16-bit samples, alpha dropped)
#include <cstdint>
#include <span>

#include "input/png_error.h"
#include "input/picture_shape.h"
#include "platform/bitmap.h"

namespace pxv {

// Replaces target with the picture of the PNG file in data. Refusals and
// damaged data raise EPNGReadError, a picture over the picture budget its
// EOutOfMemory, and leave the target as it was.
// Image data too short to inflate to the declared picture's rows raises
// EInvalidGraphic "File too short for a W x H picture" before that.
void DecodePNG(std::span<const std::uint8_t> data, TBitmap& target);

// The picture DecodePNG would give, from the chunks before the image data is
// inflated, with the same refusals.
TPictureShape ReadPNGShape(std::span<const std::uint8_t> data);

}  // namespace pxv
