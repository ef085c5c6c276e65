#pragma once
// The single conversions the engine chains together. Each one checks its own
// input (bit count and compression) and raises the error named after it, so the
// dispatch table can never feed a routine data it does not understand.
#include "colour/colour_reduction.h"
#include "colour/colour_reduction_split.h"

namespace pxv {

// RLE codecs.
TDIBImage Convert8BitRLETo8BitRGB(const TDIBImage& source, bool useFMO);
TDIBImage Convert4BitRLETo4BitRGB(const TDIBImage& source, bool useFMO);
TDIBImage Convert8BitRGBTo8BitRLE(const TDIBImage& source, bool useFMO);
TDIBImage Convert4BitRGBTo4BitRLE(const TDIBImage& source, bool useFMO);

// Expansion to more bits per pixel.
TDIBImage Convert1BitRGBTo4BitRGB(const TDIBImage& source, bool useFMO);
TDIBImage Convert1BitRGBTo8BitRGB(const TDIBImage& source, bool useFMO);
TDIBImage Convert4BitRGBTo8BitRGB(const TDIBImage& source, bool useFMO);
TDIBImage Convert1BitRGBToTrueColor(const TDIBImage& source, bool useFMO);
TDIBImage Convert4BitRGBToTrueColor(const TDIBImage& source, bool useFMO);
TDIBImage Convert8BitRGBToTrueColor(const TDIBImage& source, bool useFMO);

// Palette-building reductions (the variance split reports one step per leaf).
TDIBImage ConvertTrueColorTo8BitRGBLow(const TDIBImage& source, bool useFMO, TSplitSteps& steps);
TDIBImage ConvertTrueColorTo4BitRGBLow(const TDIBImage& source, bool useFMO, TSplitSteps& steps);
TDIBImage ConvertTrueColorTo8BitRGBHigh(const TDIBImage& source, bool useFMO, TSplitSteps& steps);
TDIBImage ConvertTrueColorTo4BitRGBHigh(const TDIBImage& source, bool useFMO, TSplitSteps& steps);
TDIBImage Convert8BitRGBTo4BitRGB(const TDIBImage& source, bool useFMO, TSplitSteps& steps);

// Key colour: pixels of exactly that colour become 1 (white), all others 0.
TDIBImage ConvertTrueColorTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO);
TDIBImage Convert4BitRGBTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO);
TDIBImage Convert8BitTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO);

// Serpentine error diffusion of 1, 4, 8 or 24-bit data.
TDIBImage ConvertToHalfTone(const TDIBImage& source, bool useFMO);
TDIBImage ConvertToHalfToneBW(const TDIBImage& source, bool useFMO);

}  // namespace pxv
