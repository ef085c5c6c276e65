#include "input/plugin_picture.h"

#include <bit>
#include <cstring>
#include <vector>

#include "colour/dib_image.h"

namespace pxv {

namespace {

constexpr std::size_t kInfoHeaderSize = sizeof(TBitmapInfoHeader);
// BITMAPV4HEADER and later carry the three colour masks inside the header.
constexpr std::size_t kHeaderWithMasksSize = 52;
constexpr std::size_t kMaskCount = 3;

std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// One colour channel of a packed 16 or 32-bit pixel.
struct TChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  int width = 0;

  explicit TChannel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    width = std::popcount(m >> shift);
  }
  std::uint8_t Extract(std::uint32_t pixel) const {
    if (width == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    if (width >= 8) return std::uint8_t(value >> (width - 8));
    return std::uint8_t(value * 255u / ((1u << width) - 1u));
  }
};

struct TPackedLayout {
  TChannel red{0}, green{0}, blue{0};
};

// The masks of a 16 or 32-bit picture, or false when the info block lacks them.
bool ReadMasks(const std::uint8_t* info, std::size_t infoSize, std::uint32_t headerSize, int bits,
               std::uint32_t compression, TPackedLayout& layout) {
  std::uint32_t masks[kMaskCount];
  if (compression == BI_RGB) {
    if (bits == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
  } else {
    const std::size_t at = headerSize >= kHeaderWithMasksSize ? kInfoHeaderSize : headerSize;
    if (infoSize < at + kMaskCount * 4) return false;
    for (std::size_t i = 0; i < kMaskCount; ++i) masks[i] = Le32(info + at + 4 * i);
    if (bits == 16)
      for (auto& m : masks) m &= 0xFFFF;
  }
  layout.red = TChannel(masks[0]);
  layout.green = TChannel(masks[1]);
  layout.blue = TChannel(masks[2]);
  return true;
}

void UnpackRow(const std::uint8_t* src, int width, int bits, const TPackedLayout& layout,
               std::uint8_t* dst) {
  const int bytes = bits / 8;
  for (int x = 0; x < width; ++x, src += bytes, dst += 3) {
    const std::uint32_t pixel = bytes == 2 ? Le16(src) : Le32(src);
    dst[0] = layout.blue.Extract(pixel);
    dst[1] = layout.green.Extract(pixel);
    dst[2] = layout.red.Extract(pixel);
  }
}

}  // namespace

bool PictureFromPlugInBlocks(const std::uint8_t* info, std::size_t infoSize,
                             const std::uint8_t* pixels, std::size_t pixelsSize, TBitmap& target) {
  if (info == nullptr || pixels == nullptr || infoSize < kInfoHeaderSize) return false;
  TBitmapInfoHeader header;
  std::memcpy(&header, info, kInfoHeaderSize);
  const std::uint32_t headerSize = header.biSize;
  const std::int32_t width = header.biWidth;
  const std::int32_t height = header.biHeight;
  const int bits = header.biBitCount;
  const std::uint32_t compression = header.biCompression;
  const std::uint32_t coloursUsed = header.biClrUsed;
  if (headerSize < kInfoHeaderSize || headerSize > infoSize) return false;
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;

  TPixelFormat format = TPixelFormat::pf24bit;
  std::vector<TRGBQuad> palette;
  TPackedLayout layout;
  switch (bits) {
    case 1:
    case 4:
    case 8: {
      if (compression != BI_RGB) return false;
      const std::uint64_t declared = coloursUsed != 0 ? coloursUsed : (1u << bits);
      if (headerSize + declared * 4 > infoSize) return false;
      const std::size_t kept = std::min<std::uint64_t>(declared, 1u << bits);
      palette.resize(kept);
      std::memcpy(palette.data(), info + headerSize, kept * sizeof(TRGBQuad));
      format = bits == 1 ? TPixelFormat::pf1bit : bits == 4 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit;
      break;
    }
    case 24:
      if (compression != BI_RGB) return false;
      break;
    case 16:
    case 32:
      if (compression != BI_RGB && compression != BI_BITFIELDS) return false;
      if (!ReadMasks(info, infoSize, headerSize, bits, compression, layout)) return false;
      break;
    default:
      return false;
  }

  const std::size_t rows = std::size_t(height < 0 ? -std::int64_t(height) : height);
  const std::size_t srcRowBytes = DIBRowBytes(width, bits);
  if (rows > pixelsSize / srcRowBytes) return false;

  TBitmap picture(width, int(rows), format);
  picture.SetPalette(palette);
  const bool topDown = height < 0;
  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* src = pixels + (topDown ? y : rows - 1 - y) * srcRowBytes;
    std::uint8_t* dst = picture.ScanLine(int(y));
    if (bits == 16 || bits == 32)
      UnpackRow(src, width, bits, layout, dst);
    else
      std::memcpy(dst, src, picture.RowBytes());
  }
  target = std::move(picture);
  return true;
}

}  // namespace pxv
