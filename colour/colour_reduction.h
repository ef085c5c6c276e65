#pragma once
// The colour-reduction engine: every conversion between the storage formats of
// TPxDIB. Each routine reads a complete TDIBImage and builds a new one; the caller
// installs the result only when the routine returns, so a failure leaves the
// source untouched.
#include <array>
#include <functional>
#include <string>

#include "colour/dib_image.h"
#include "colour/pixel_format.h"

namespace pxv {

enum class TPxReduceQuality { rqLow = 0, rqHigh = 1 };

// Progress of the palette-building reductions: Begin with the message (for
// example "PixelFormat 24Bit -> 8Bit") and the number of steps, Step with the
// steps done after each leaf of the variance split except the last one, End when
// the conversion is over (also on failure). Other conversions report nothing.
struct TReductionProgress {
  std::function<void(const std::string& message, int steps)> Begin;
  std::function<void(int stepsDone)> Step;
  std::function<void()> End;
};

struct TConversionOptions {
  TPxReduceQuality Quality = TPxReduceQuality::rqLow;
  TColor MonoKeyColor = clWhite;
  bool UseFMO = true;
  TReductionProgress* Progress = nullptr;  // may be null
};

// The storage format of an image (the errors of GetPixelFormat for combinations
// outside the table).
TPxPixelFormat PixelFormatOf(const TBitmapInfoHeader& header);

// The conversion table of setting TPxDIB.PixelFormat, from the image's format to
// target. Returns a complete new image or throws; the source is never changed.
// Target equal to the current format is outside the table (an assertion).
TDIBImage ConvertPixelFormat(const TDIBImage& source, TPxPixelFormat target,
                             const TConversionOptions& options);

// The 215-colour halftone palette of the engine (entries r*35 + g*5 + b, then the
// five extra colours).
const std::array<TRGBQuad, 215>& EngineHalftonePalette();

}  // namespace pxv
