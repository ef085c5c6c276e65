#pragma once
// The engine as the program's commands use it on a platform bitmap: the palette
// menu reduces the picture itself with the high-quality method; the BMP
// colour-reduction dialog previews and writes a BMP file in the chosen storage
// format with the defaults of a fresh bitmap object (low quality, white key
// colour).
#include "colour/pixel_format.h"
#include "colour/pxdib.h"
#include "platform/bitmap.h"
#include "platform/stream.h"

namespace pxv {

// The picture converted to target (pxPf8Bit, pxPf4Bit, pxPf1Bit, pxPfHalftone,
// pxPfHalftoneBW) with the high-quality reduction; a picture already in the
// target format comes back unchanged. The palette-building reductions report
// through progress. On failure the picture stays as it was.
void ReducePicture(TBitmap& picture, TPxPixelFormat target, const TProgressEvent& progress = {});

// The picture as the dialog's conversion to target leaves it, as a bitmap
// (RLE storage decoded).
TBitmap ReducedForBMP(const TBitmap& picture, TPxPixelFormat target);

// The BMP file of the picture in the storage format target (any of pxPf1Bit to
// pxPf24Bit; the RLE formats write compressed files).
void SaveReducedBMP(const TBitmap& picture, TPxPixelFormat target, TStream& out);

}  // namespace pxv
