// Pixels, colour-table entries and the palette of TPxDIB.
#include <algorithm>

#include "colour/bmp_header.h"
#include "colour/pxdib.h"
#include "colour/pxdib_engine.h"
#include "platform/pixel_rows.h"

namespace pxv {
namespace {

// Rows of 1, 4 and 8 bits pack their indices as the bitmap's palette formats do.
TPixelFormat IndexFormatOf(int bits) {
  return bits == 1 ? TPixelFormat::pf1bit : bits == 4 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit;
}

}  // namespace

TPxPalette TPxDIB::Palette() const {
  TPxInternalDIB& storage = Storage("TPxDIB.GetPalette");
  switch (halftoneDisplay_) {
    case THalftoneDisplay::hdColor: return ColourHalftoneDisplayPalette();
    case THalftoneDisplay::hdMono: return MonoHalftoneDisplayPalette();
    case THalftoneDisplay::hdNone: break;
  }
  return storage.GetPalette();
}

void TPxDIB::SetPalette(TPxPalette palette) {
  Storage("TPxDIB.SetPalette");
  UniqueDIB();
  TDIBImage& image = internal_->MutableImage();
  if (!palette) {
    image.Header.biClrUsed = 0;
    internal_->UpdatePalette();
  } else {
    const std::size_t count = std::min<std::size_t>(palette->size(), kMaxColours);
    if (count == 0) throw EPxDIBInvalidPalette("TPxDIB.SetPalette: Invalid Palette");
    for (std::size_t i = 0; i < count; ++i) {
      image.Colors[i] = (*palette)[i];
      image.Colors[i].rgbReserved = 0;
    }
    image.Header.biClrUsed = std::uint32_t(count);
    internal_->UpdatePalette();
    internal_->AdoptPalette(std::move(palette));
  }
  UpdatePaletteModified();
  Changed();
}

TColor TPxDIB::Colors(int index) const {
  const TPxInternalDIB& storage = Storage("TPxDIB.GetColors");
  if (index < 0 || index >= kMaxColours)
    throw EPxDIBPaletteIndexRange("TPxDIB.GetColors: Palette Index is Out of Range");
  return ColorOf(storage.Image().Colors[std::size_t(index)]);
}

void TPxDIB::SetColors(int index, TColor colour) {
  Storage("TPxDIB.SetColors");
  if (index < 0 || index >= kMaxColours)
    throw EPxDIBPaletteIndexRange("TPxDIB.SetColors: Palette Index is Out of Range");
  UniqueDIB();
  internal_->MutableImage().Colors[std::size_t(index)] = QuadOf(ColorToRGB(colour));
  internal_->UpdatePalette();
  UpdatePaletteModified();
  Changed();
}

void TPxDIB::CheckPixelAccess(int x, int y, const char* badType, const char* outOfRange) const {
  const TPxPixelFormat format = internal_->GetPixelFormat();
  if (IsRLEFormat(format)) throw EPxDIBBadDIBType(badType);
  if (x < 0 || x >= internal_->Width() || y < 0 || y >= internal_->Height())
    throw EPxDIBPixelPositionRange(outOfRange);
}

std::uint32_t TPxDIB::Pixels(int x, int y) const {
  Storage("TPxDIB.GetPixels");
  CheckPixelAccess(x, y, "TPxDIB.GetPixels: Bad DIB Type",
                   "TPxDIB.GetPixels: Pixel Position is Out of Range");
  const std::uint8_t* row = internal_->Image().Pixels.Data() + RowOffsetFromTop(internal_->Image(), y);
  const int bits = internal_->Image().Header.biBitCount;
  if (bits != 24) return ReadPackedPixel(IndexFormatOf(bits), row, x);
  const std::uint8_t* p = row + std::size_t(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

void TPxDIB::SetPixels(int x, int y, std::uint32_t value) {
  Storage("TPxDIB.SetPixels");
  UniqueDIB();
  CheckPixelAccess(x, y, "TPxDIB.SetPixels: Bad DIB Type",
                   "TPxDIB.SetPixels: Pixel Position is Out of Range");
  std::uint8_t* row = internal_->MutableImage().Pixels.Data() + RowOffsetFromTop(internal_->Image(), y);
  const int bits = internal_->Image().Header.biBitCount;
  if (bits != 24) {
    // Any value but 0 sets a 1-bit pixel; the wider depths keep their low bits.
    WritePackedPixel(IndexFormatOf(bits), row, x, bits == 1 ? value != 0 : value);
  } else {
    std::uint8_t* p = row + std::size_t(x) * 3;
    p[0] = GetBValue(value);
    p[1] = GetGValue(value);
    p[2] = GetRValue(value);
  }
  Changed();
}

}  // namespace pxv
