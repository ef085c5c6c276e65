#pragma once
// CIELab samples, relative to the picture's white point, to sRGB through
// LittleCMS: Lab to XYZ under that white, adapted (Bradford) to the D50 of
// the profile connection space, then to sRGB. A picture's white is sRGB white.
#include <lcms2.h>

#include <cstdint>

namespace pxv::spi {

class TLabToSRGB {
 public:
  // The white point as chromaticities x, y (the WhitePoint tag; D50 without it).
  TLabToSRGB(double whiteX, double whiteY);
  ~TLabToSRGB();
  TLabToSRGB(const TLabToSRGB&) = delete;
  TLabToSRGB& operator=(const TLabToSRGB&) = delete;

  // count L*, a*, b* triples to count blue, green, red pixels; lab is overwritten.
  void Convert(double* lab, std::uint8_t* bgr, std::uint32_t count) const;

 private:
  cmsContext context_;
  cmsHTRANSFORM transform_ = nullptr;
  cmsCIEXYZ white_;
  double adapt_[3][3];  // XYZ under the picture's white to XYZ under D50
};

}  // namespace pxv::spi
