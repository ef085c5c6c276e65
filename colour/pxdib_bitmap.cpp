// Exchange of TPxDIB with the platform bitmap. TBitmap rows lie top-down and are
// padded like DIB rows, so a row of 1, 4, 8 or 24 bits is copied as it stands.
#include <algorithm>
#include <cstring>
#include <vector>

#include "colour/bmp_header.h"
#include "colour/pxdib.h"
#include "colour/pxdib_engine.h"
#include "platform/bitmap.h"
#include "platform/pixel_rows.h"

namespace pxv {

namespace {

// The DIB depth of a bitmap: 15, 16 and 32 bits (and the display's) become 24.
int DIBBitsOf(const TBitmap& bitmap) {
  const int bits = bitmap.BitCount();
  return IsStorableBitCount(bits) ? bits : 24;
}

TPixelFormat BitmapFormatOf(TPxPixelFormat format) {
  switch (format) {
    case TPxPixelFormat::pxPf1Bit: return TPixelFormat::pf1bit;
    case TPxPixelFormat::pxPf4Bit:
    case TPxPixelFormat::pxPf4BitRLE: return TPixelFormat::pf4bit;
    case TPxPixelFormat::pxPf8Bit:
    case TPxPixelFormat::pxPf8BitRLE: return TPixelFormat::pf8bit;
    case TPxPixelFormat::pxPf24Bit: return TPixelFormat::pf24bit;
    default: break;
  }
  RaiseAssertion("TPxDIB.AssignTo: Illegal PixelFormat", __FILE__, __LINE__);
}

}  // namespace

void TPxDIB::Assign(const TBitmap& source) {
  Storage("TPxDIB.Assign");
  const int bits = DIBBitsOf(source);
  std::unique_ptr<TPxInternalDIB> fresh = NewStorage();
  fresh->CreateDIB(source.Width(), source.Height(), 0, bits);
  TDIBImage& image = fresh->MutableImage();
  const std::size_t rowBytes = DIBRowBytes(image.Width(), bits);
  if (bits <= 8) {
    const std::span<const TRGBQuad> palette = source.Palette();
    const std::size_t count = std::min<std::size_t>(palette.size(), std::size_t(1) << bits);
    std::copy_n(palette.begin(), count, image.Colors.begin());
    image.Header.biClrUsed = 1u << bits;
  }
  if (bits == source.BitCount()) {
    for (int y = 0; y < source.Height(); ++y)
      std::memcpy(image.Pixels.Data() + RowOffsetFromTop(image, y), source.ScanLine(y),
                  rowBytes);
  } else {
    // A 24-bit DIB row is laid out as a pf24bit bitmap row.
    const PixelRowReader reader(source.PixelFormat(), source.Palette());
    const PixelRowWriter writer(TPixelFormat::pf24bit, {});
    std::vector<TRGBQuad> line(std::size_t(source.Width()));
    for (int y = 0; y < source.Height(); ++y) {
      reader.Read(source.ScanLine(y), 0, source.Width(), line.data());
      writer.Write(line.data(), source.Width(), image.Pixels.Data() + RowOffsetFromTop(image, y));
    }
  }
  fresh->UpdatePalette();
  InstallStorage(std::move(fresh));
}

TPixelFormat TPxDIB::BitmapPixelFormat() const {
  return BitmapFormatOf(Storage("TPxDIB.AssignTo").GetPixelFormat());
}

void TPxDIB::AssignTo(TBitmap& destination) const {
  TPxInternalDIB& storage = Storage("TPxDIB.AssignTo");
  const TPxPixelFormat format = storage.GetPixelFormat();
  TBitmap bitmap(storage.Width(), storage.Height(), BitmapFormatOf(format));

  TDIBImage decoded;
  const bool compressed = IsRLEFormat(format);
  if (compressed) decoded = DecodedRLE(storage.Image(), storage.UseFMO());
  const TDIBImage& image = compressed ? decoded : storage.Image();
  PXV_ASSERT(image.Pixels.Size() >= UncompressedBlockSize(image.Header),
             "TPxDIB.AssignTo: Pixel Block is Too Small");

  if (IsPaletteFormat(bitmap.PixelFormat())) {
    // The storage's own palette, whatever the halftone display shows.
    if (const TPxPalette palette = storage.GetPalette()) bitmap.SetPalette(*palette);
  }
  const std::size_t rowBytes = bitmap.RowBytes();
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(bitmap.ScanLine(y), image.Pixels.Data() + RowOffsetFromTop(image, y), rowBytes);
  destination = std::move(bitmap);
}

}  // namespace pxv
