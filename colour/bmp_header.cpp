#include "colour/bmp_header.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "colour/pxdib_errors.h"
#include "platform/picture_budget.h"

namespace pxv {

bool IsReadableBitCount(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool IsStorableBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

bool IsBitFieldBitCount(int bits) { return bits == 16 || bits == 32; }

bool IsRLE(const TBitmapInfoHeader& header) {
  return header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
}

void ApplyInfoDefaults(TBitmapInfoHeader& header) {
  if (header.biXPelsPerMeter == 0) header.biXPelsPerMeter = kDefaultPelsPerMeter;
  if (header.biYPelsPerMeter == 0) header.biYPelsPerMeter = kDefaultPelsPerMeter;
  if (header.biClrUsed == 0 && header.biBitCount <= 8) header.biClrUsed = 1u << header.biBitCount;
}

int CoreColourCount(int bits) { return bits == 24 ? 0 : 1 << bits; }

TBitmapInfoHeader InfoHeaderOf(const TBitmapCoreHeader& core) {
  TBitmapInfoHeader header;
  header.biWidth = core.bcWidth;
  header.biHeight = core.bcHeight;
  header.biPlanes = core.bcPlanes;
  header.biBitCount = core.bcBitCount;
  header.biCompression = BI_RGB;
  header.biSizeImage = 0;
  header.biXPelsPerMeter = kDefaultPelsPerMeter;
  header.biYPelsPerMeter = kDefaultPelsPerMeter;
  header.biClrUsed = std::uint32_t(CoreColourCount(core.bcBitCount));
  header.biClrImportant = 0;
  return header;
}

void CheckDimensions(const TBitmapInfoHeader& header) {
  // INT_MIN has no absolute value, so it is no height either.
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT_MIN)
    throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid Width or Height");
  // RLE and bit-field data can be far smaller than the picture they declare.
  const int heldBits = IsBitFieldBitCount(header.biBitCount) ? 24 : header.biBitCount;
  CheckPictureBudget(std::uint64_t(header.biWidth), std::uint64_t(std::abs(std::int64_t(header.biHeight))),
                     heldBits);
}

std::size_t StoredBitFieldBytes(const TBitmapInfoHeader& header) {
  if (header.biCompression == BI_BITFIELDS) return 12;
  return header.biCompression == BI_ALPHABITFIELDS ? 16 : 0;
}

TBitFields EffectiveBitFields(const TBitmapInfoHeader& header, const TBitFields& stored) {
  TBitFields fields = stored;
  if (StoredBitFieldBytes(header) == 0) {
    fields = header.biBitCount == 16 ? TBitFields{0x7C00, 0x03E0, 0x001F}
                                     : TBitFields{0xFF0000, 0x00FF00, 0x0000FF};
  }
  for (std::uint32_t field : fields)
    if (field == 0) throw EPxDIBInvalidDIB("TPxInternalDIB.LoadFromStream: Invalid Masks");
  return fields;
}

std::size_t BitFieldRowBytes(int width, int bits) {
  return bits == 16 ? (std::size_t(width) * 2 + 3) / 4 * 4 : std::size_t(width) * 4;
}

std::uint64_t UncompressedBlockSize(const TBitmapInfoHeader& header) {
  const std::uint64_t rowBytes = DIBRowBytes(header.biWidth, header.biBitCount);
  const std::uint64_t rows = std::uint64_t(std::abs(std::int64_t(header.biHeight)));
  if (rows != 0 && rowBytes > std::numeric_limits<std::uint64_t>::max() / rows)
    return std::numeric_limits<std::uint64_t>::max();
  return rowBytes * rows;
}

std::size_t RowOffsetFromTop(const TDIBImage& image, int y) {
  const int row = image.TopDown() ? y : image.Height() - 1 - y;
  return std::size_t(row) * DIBRowBytes(image.Width(), image.Header.biBitCount);
}

namespace {

// One component scaled to 0..255: the pattern's top bit is moved to bit 7 and
// the field stretched by 255 / (pattern at that position), so a full 5-bit field
// gives 255.
struct TComponent {
  std::uint32_t mask;
  int shift;  // positive: right, negative: left
  std::uint32_t max;

  explicit TComponent(std::uint32_t pattern) : mask(pattern), shift(0) {
    std::uint32_t value = pattern;
    while (value >= 256) {
      value >>= 1;
      ++shift;
    }
    while (value < 128) {
      value <<= 1;
      --shift;
    }
    max = value;
  }

  std::uint8_t operator()(std::uint32_t pixel) const {
    const std::uint32_t bits = pixel & mask;
    const std::uint32_t aligned = shift >= 0 ? bits >> shift : bits << -shift;
    return std::uint8_t(aligned * 255 / max);
  }
};

}  // namespace

TPixelBlock ConvertBitFieldsTo24(std::span<const std::uint8_t> source, TBitmapInfoHeader& header,
                                 const TBitFields& fields, bool useFMO) {
  const int width = header.biWidth;
  const int rows = std::abs(header.biHeight);
  const int bits = header.biBitCount;
  const std::size_t sourceRow = BitFieldRowBytes(width, bits);
  const std::size_t targetRow = DIBRowBytes(width, 24);
  PXV_ASSERT(source.size() / sourceRow >= std::size_t(rows), "ConvertBitFieldsTo24: Short Source");
  const TComponent red(fields[0]), green(fields[1]), blue(fields[2]);

  TPixelBlock block(targetRow * std::size_t(rows), useFMO);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* src = source.data() + std::size_t(y) * sourceRow;
    std::uint8_t* dst = block.Data() + std::size_t(y) * targetRow;
    std::memset(dst + targetRow - 4, 0, 4);
    for (int x = 0; x < width; ++x, dst += 3) {
      std::uint32_t pixel;
      if (bits == 16) {
        pixel = std::uint32_t(src[0]) | std::uint32_t(src[1]) << 8;
        src += 2;
      } else {
        std::memcpy(&pixel, src, 4);
        src += 4;
      }
      dst[0] = blue(pixel);
      dst[1] = green(pixel);
      dst[2] = red(pixel);
    }
  }
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = 0;
  return block;
}

}  // namespace pxv
