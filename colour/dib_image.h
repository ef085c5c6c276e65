#pragma once
// The parts of one device-independent bitmap: its info header, colour table and
// pixel block exactly as they stand in a BMP file. TPxInternalDIB holds one of
// these; the colour-reduction engine turns one into another.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/colour_types.h"

namespace pxv {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

#pragma pack(push, 1)
struct TBitmapFileHeader {
  std::uint16_t bfType = 0x4D42;  // "BM"
  std::uint32_t bfSize = 0;
  std::uint16_t bfReserved1 = 0;
  std::uint16_t bfReserved2 = 0;
  std::uint32_t bfOffBits = 0;
};
struct TBitmapInfoHeader {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // negative: rows top-down
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = BI_RGB;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 3780;
  std::int32_t biYPelsPerMeter = 3780;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(TBitmapFileHeader) == 14);
static_assert(sizeof(TBitmapInfoHeader) == 40);

// Pixel memory: an anonymous mapping (useFMO) or zero-filled heap memory.
// Move-only; freed when it goes out of scope.
class TPixelBlock {
 public:
  TPixelBlock() = default;
  // Zero-filled block of size bytes. Errors: EOutOfResources
  // "GetMemory: Cannot Make File Mapping Object" / "GetMemory: Cannot Make View of
  // File Map" for a mapping, EOutOfMemory for the heap.
  TPixelBlock(std::size_t size, bool useFMO);
  TPixelBlock(TPixelBlock&& other) noexcept;
  TPixelBlock& operator=(TPixelBlock&& other) noexcept;
  TPixelBlock(const TPixelBlock&) = delete;
  TPixelBlock& operator=(const TPixelBlock&) = delete;
  ~TPixelBlock();

  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  bool UseFMO() const { return mapped_; }
  // A copy with the same kind of memory.
  TPixelBlock Clone() const;

 private:
  void Release() noexcept;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

struct TDIBImage {
  TBitmapInfoHeader Header;
  std::array<TRGBQuad, 256> Colors{};  // Header.biClrUsed entries are valid
  TPixelBlock Pixels;

  int Width() const { return Header.biWidth; }
  int Height() const { return std::abs(Header.biHeight); }
  bool TopDown() const { return Header.biHeight < 0; }
};

// ((width * bits + 31) div 32) * 4
inline std::size_t DIBRowBytes(std::int64_t width, int bits) {
  return std::size_t((width * bits + 31) / 32 * 4);
}

}  // namespace pxv
