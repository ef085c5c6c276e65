#pragma once
// Reading and writing rows of any TBitmap pixel format as blue-green-red quads.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/bitmap.h"
#include "platform/halftone_palette.h"

namespace pxv {

// Raw value of pixel x: the palette index, or the packed 15/16/24/32-bit value.
std::uint32_t ReadPackedPixel(TPixelFormat format, const std::uint8_t* row, int x);
void WritePackedPixel(TPixelFormat format, std::uint8_t* row, int x, std::uint32_t value);

class PixelRowReader {
 public:
  // The palette is used by the palette formats; missing entries read as black.
  PixelRowReader(TPixelFormat format, std::span<const TRGBQuad> palette);
  // Pixels x .. x + count - 1 of the row into out (reserved bytes are 0).
  void Read(const std::uint8_t* row, int x, int count, TRGBQuad* out) const;

 private:
  TPixelFormat format_;
  TRGBQuad table_[256];
};

class PixelRowWriter {
 public:
  // Palette formats map each colour to the nearest palette entry (of the
  // depth's default palette when the palette is empty).
  PixelRowWriter(TPixelFormat format, std::span<const TRGBQuad> palette);
  ~PixelRowWriter();
  void Write(const TRGBQuad* pixels, int count, std::uint8_t* row) const { WriteAt(pixels, 0, count, row); }
  void WriteAt(const TRGBQuad* pixels, int x, int count, std::uint8_t* row) const;

 private:
  TPixelFormat format_;
  std::unique_ptr<TNearestColourMap> nearest_;
};

}  // namespace pxv
