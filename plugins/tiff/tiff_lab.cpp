#include "plugins/tiff/tiff_lab.h"

#include <new>

namespace pxv::spi {

// A context of its own: plug-ins may decode on several threads at once.
TLabToSRGB::TLabToSRGB(double whiteX, double whiteY) : context_(cmsCreateContext(nullptr, nullptr)) {
  if (!context_) throw std::bad_alloc();
  const cmsCIExyY white{whiteX, whiteY, 1.0};
  cmsxyY2XYZ(&white_, &white);
  // Bradford adaptation is linear: its matrix from the three unit vectors.
  for (int column = 0; column < 3; ++column) {
    cmsCIEXYZ unit{column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0, column == 2 ? 1.0 : 0.0}, adapted;
    cmsAdaptToIlluminant(&adapted, &white_, cmsD50_XYZ(), &unit);
    adapt_[0][column] = adapted.X;
    adapt_[1][column] = adapted.Y;
    adapt_[2][column] = adapted.Z;
  }
  cmsHPROFILE xyz = cmsCreateXYZProfileTHR(context_);
  cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(context_);
  if (xyz && srgb)
    transform_ = cmsCreateTransformTHR(context_, xyz, TYPE_XYZ_DBL, srgb, TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC, 0);
  if (xyz) cmsCloseProfile(xyz);
  if (srgb) cmsCloseProfile(srgb);
  if (!transform_) {
    cmsDeleteContext(context_);
    throw std::bad_alloc();
  }
}

TLabToSRGB::~TLabToSRGB() {
  cmsDeleteTransform(transform_);
  cmsDeleteContext(context_);
}

void TLabToSRGB::Convert(double* lab, std::uint8_t* bgr, std::uint32_t count) const {
  for (std::uint32_t i = 0; i < count; ++i) {
    double* p = lab + 3 * std::size_t(i);
    const cmsCIELab value{p[0], p[1], p[2]};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(&white_, &xyz, &value);
    for (int row = 0; row < 3; ++row) p[row] = adapt_[row][0] * xyz.X + adapt_[row][1] * xyz.Y + adapt_[row][2] * xyz.Z;
  }
  cmsDoTransform(transform_, lab, bgr, count);
}

}  // namespace pxv::spi
