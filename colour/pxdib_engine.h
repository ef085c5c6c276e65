#pragma once
// What TPxDIB takes from the colour-reduction engine besides the PixelFormat
// conversions: RLE decoding for the way out, and the palettes of the halftone
// display modes.
#include "colour/dib_image.h"
#include "colour/pxdib_storage.h"

namespace pxv {

// The uncompressed 4 or 8-bit picture of RLE4 or RLE8 data.
TDIBImage DecodedRLE(const TDIBImage& image, bool useFMO);

// Process-wide palettes, built on first use: the engine's 215-colour halftone
// and black/white.
TPxPalette ColourHalftoneDisplayPalette();
TPxPalette MonoHalftoneDisplayPalette();

}  // namespace pxv
