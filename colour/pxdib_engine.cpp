#include "colour/pxdib_engine.h"

#include "colour/colour_reduction.h"

namespace pxv {

TDIBImage DecodedRLE(const TDIBImage& image, bool useFMO) {
  const TPxPixelFormat target = PixelFormatOf(image.Header) == TPxPixelFormat::pxPf4BitRLE
                                    ? TPxPixelFormat::pxPf4Bit
                                    : TPxPixelFormat::pxPf8Bit;
  TConversionOptions options;
  options.UseFMO = useFMO;
  return ConvertPixelFormat(image, target, options);
}

TPxPalette ColourHalftoneDisplayPalette() {
  static const TPxPalette palette = [] {
    const auto& colours = EngineHalftonePalette();
    return std::make_shared<const std::vector<TRGBQuad>>(colours.begin(), colours.end());
  }();
  return palette;
}

TPxPalette MonoHalftoneDisplayPalette() {
  static const TPxPalette palette = std::make_shared<const std::vector<TRGBQuad>>(
      std::vector<TRGBQuad>{QuadOf(clBlack), QuadOf(clWhite)});
  return palette;
}

}  // namespace pxv
