#include "colour/pxdib_storage.h"

#include <climits>

#include "colour/bmp_codec.h"
#include "colour/bmp_header.h"
#include "colour/colour_reduction.h"
#include "colour/pxdib_errors.h"
#include "platform/picture_budget.h"

namespace pxv {

bool PxDIBUseFMODefault = true;

TPxInternalDIB::TPxInternalDIB(bool useFMO) : useFMO_(useFMO) {
  CreateDIB(1, 1, kMaxColours, 8);
}

void TPxInternalDIB::CreateDIB(int width, int height, int colours, int bits) {
  if (width <= 0 || height == 0 || height == INT_MIN || colours < 0 || colours > kMaxColours ||
      !IsStorableBitCount(bits))
    throw EPxDIBInvalidDIBPara("TPxInternalDIB.CreateDIB: Invalid Parameters");
  CheckPictureBudget(std::uint64_t(width), std::uint64_t(std::abs(std::int64_t(height))), bits);
  TDIBImage image;
  image.Header.biWidth = width;
  image.Header.biHeight = height;
  image.Header.biBitCount = std::uint16_t(bits);
  image.Header.biClrUsed = std::uint32_t(colours);
  image.Pixels = TPixelBlock(std::size_t(UncompressedBlockSize(image.Header)), useFMO_);
  image_ = std::move(image);
  palette_.reset();
}

TPxPixelFormat TPxInternalDIB::GetPixelFormat() const { return PixelFormatOf(image_.Header); }

void TPxInternalDIB::Install(TDIBImage image) {
  image_ = std::move(image);
  UpdatePalette();
}

void TPxInternalDIB::UpdatePalette() {
  PXV_ASSERT(RefCount == 1, "TPxInternalDIB.UpdatePalette: RefCount Must be 1");
  palette_.reset();
  PaletteChanged = true;
}

TPxPalette TPxInternalDIB::GetPalette() {
  if (!palette_ && image_.Header.biClrUsed > 0) {
    const auto count = std::min<std::size_t>(image_.Header.biClrUsed, kMaxColours);
    palette_ = std::make_shared<const std::vector<TRGBQuad>>(image_.Colors.begin(),
                                                             image_.Colors.begin() + count);
  }
  return palette_;
}

std::unique_ptr<TPxInternalDIB> TPxInternalDIB::Clone() const {
  auto copy = std::make_unique<TPxInternalDIB>(useFMO_);
  copy->image_.Header = image_.Header;
  copy->image_.Colors = image_.Colors;
  copy->image_.Pixels = image_.Pixels.Clone();
  return copy;
}

void TPxInternalDIB::LoadFromStream(TStream& stream) { Install(ReadBmp(stream, useFMO_)); }

void TPxInternalDIB::SaveToStream(TStream& stream) const { WriteBmp(image_, stream); }

}  // namespace pxv
