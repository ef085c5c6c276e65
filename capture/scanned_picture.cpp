#include "capture/scanned_picture.h"

#include "colour/pxdib.h"
#include "platform/bitmap.h"
#include "platform/picture_budget.h"

namespace pxv {

void PictureFromScannedPage(std::span<const std::uint8_t> packedDIB, TBitmap& picture) {
  TPxDIB dib;
  dib.LoadFromClipboardFormat(CF_DIB, packedDIB, nullptr);
  CheckPictureBudget(std::uint64_t(dib.Width()), std::uint64_t(dib.Height()), 24);
  TBitmap page;
  dib.AssignTo(page);
  page.SetPixelFormat(TPixelFormat::pf24bit);
  picture = std::move(page);
}

}  // namespace pxv
