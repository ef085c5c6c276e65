#pragma once
// JPEG decoding over libjpeg: colour files become 24-bit pictures, greyscale
// files 8-bit pictures with a palette of the 256 greys, and CMYK and YCCK
// files 24-bit colour. Damaged data that libjpeg cannot decode at all raises
// EJPEGReadError with libjpeg's message; data it can recover from (a file cut
// short, say) decodes as far as libjpeg gets. A picture over the picture
// budget raises its EOutOfMemory before any memory for the picture is taken.
#include <cstdint>
#include <span>

#include "input/picture_shape.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/geometry.h"

namespace pxv {

class EJPEGReadError : public EInvalidGraphic {
  using EInvalidGraphic::EInvalidGraphic;
};

// Replaces target with the picture of the JPEG file in data; on an error the
// target is left as it was. A file shorter than its first scan needs for the
// declared picture (a bit per block) raises EInvalidGraphic before any
// memory for the picture is taken. With a box, the picture is decoded at the
// smallest of libjpeg's scales (1/8 to 8/8) whose result still covers the
// picture's size fitted into the box, so a thumbnail never decodes the
// whole picture.
void DecodeJPEG(std::span<const std::uint8_t> data, TBitmap& target, const TFitBox& shownWithin = {});

// The picture DecodeJPEG would give, from the header alone, with the same refusals.
TPictureShape ReadJPEGShape(std::span<const std::uint8_t> data);

}  // namespace pxv
