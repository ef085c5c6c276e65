#pragma once
// Pieces every conversion of the engine shares: input checks, the new result
// image, and reading and packing palette indices of 1, 4 and 8-bit rows.
#include <cstdint>
#include <span>

#include "colour/dib_image.h"

namespace pxv {

// The routine's input must have this bit count (and, with uncompressed, no
// compression); otherwise EPxDIBBadDIBType with the message.
void RequireBitCount(const TDIBImage& source, int bits, bool uncompressed, const char* message);

// Uncompressed pixel data must hold every row; a shorter block would be read
// past its end.
void RequireCompleteRows(const TDIBImage& source, const char* routine);

inline std::size_t RowBytesOf(const TDIBImage& image) {
  return DIBRowBytes(image.Width(), image.Header.biBitCount);
}

// Row y in memory order (not picture order).
inline const std::uint8_t* MemoryRow(const TDIBImage& image, int y) {
  return image.Pixels.Data() + std::size_t(y) * RowBytesOf(image);
}
inline std::uint8_t* MemoryRow(TDIBImage& image, int y) {
  return image.Pixels.Data() + std::size_t(y) * RowBytesOf(image);
}

// A result that keeps the source header (size, height sign, resolution, colour
// table) with the new bit count, compression 0, biSizeImage 0 and zeroed rows.
TDIBImage NewImageLike(const TDIBImage& source, int bits, bool useFMO);

// Replaces the colour table (entries past the palette become zero).
void SetColourTable(TDIBImage& image, std::span<const TRGBQuad> palette);

// The black, white table of every 1-bit result.
void SetBlackWhiteTable(TDIBImage& image);

// Palette indices of a 1, 4 or 8-bit row, most significant bits first.
void UnpackIndices(const std::uint8_t* row, int bits, int width, std::uint8_t* indices);
// Packs indices into a 1, 4 or 8-bit row.
void PackIndices(const std::uint8_t* indices, int bits, int width, std::uint8_t* row);

// Blue, green, red of every pixel of a 1, 4, 8 or 24-bit row.
void RowToBGR(const TDIBImage& image, const std::uint8_t* row, std::uint8_t* bgr);

}  // namespace pxv
