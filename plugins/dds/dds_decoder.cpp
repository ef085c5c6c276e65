#include "plugins/dds/dds_decoder.h"

#include <bit>
#include <cstring>

#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kDataStart = 128;  // "DDS " and the 124-byte header
constexpr std::uint32_t kFourCC = 0x4, kRGB = 0x40, kLuminance = 0x20000;

std::uint32_t FourCC(const char (&code)[5]) {
  return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
         std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0, Bits = 0;
  explicit TChannel(std::uint32_t mask) : Mask(mask) {
    if (mask == 0) return;
    Shift = std::countr_zero(mask);
    Bits = std::popcount(mask);
  }
  std::uint8_t Of(std::uint32_t pixel) const { return Expand((pixel & Mask) >> Shift, Bits); }
};

bool Contiguous(std::uint32_t mask) {
  if (mask == 0) return true;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

void DecodeMasked(std::span<const std::uint8_t> d, TPictureBlocks& picture, std::uint32_t bits,
                  std::uint32_t red, std::uint32_t green, std::uint32_t blue, bool luminance) {
  if (bits % 8 != 0 || bits == 0 || bits > 32 || !Contiguous(red) || !Contiguous(green) || !Contiguous(blue))
    throw EBrokenData("unsupported DDS pixel format");
  const std::size_t bytes = bits / 8;
  const std::size_t pitch = std::size_t(picture.Width()) * bytes;
  if (d.size() - kDataStart < pitch * picture.Height()) throw EBrokenData("DDS pixels end early");
  const TChannel r(red), g(luminance ? red : green), b(luminance ? red : blue);
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* source = d.data() + kDataStart + pitch * y;
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < picture.Width(); ++x, source += bytes) {
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytes; ++i) pixel |= std::uint32_t(source[i]) << (8 * i);
      row[3 * x] = b.Of(pixel);
      row[3 * x + 1] = g.Of(pixel);
      row[3 * x + 2] = r.Of(pixel);
    }
  }
}

struct TRGB {
  int R, G, B;
};

TRGB From565(std::uint32_t c) { return {int(Expand(c >> 11, 5)), int(Expand((c >> 5) & 63, 6)), int(Expand(c & 31, 5))}; }

// One 4 × 4 colour block; DXT1 alone has the 3-colour mode with black.
void DecodeColourBlock(const std::uint8_t* block, bool dxt1, TPictureBlocks& picture, std::uint32_t left,
                       std::uint32_t top) {
  const std::uint32_t c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
  const TRGB a = From565(c0), b = From565(c1);
  TRGB colours[4] = {a, b, {}, {}};
  if (!dxt1 || c0 > c1) {
    colours[2] = {(2 * a.R + b.R) / 3, (2 * a.G + b.G) / 3, (2 * a.B + b.B) / 3};
    colours[3] = {(a.R + 2 * b.R) / 3, (a.G + 2 * b.G) / 3, (a.B + 2 * b.B) / 3};
  } else {
    colours[2] = {(a.R + b.R) / 2, (a.G + b.G) / 2, (a.B + b.B) / 2};
    colours[3] = {0, 0, 0};
  }
  const std::uint32_t indices = block[4] | block[5] << 8 | block[6] << 16 | std::uint32_t(block[7]) << 24;
  for (std::uint32_t i = 0; i < 16; ++i) {
    const std::uint32_t x = left + i % 4, y = top + i / 4;
    if (x >= picture.Width() || y >= picture.Height()) continue;
    const TRGB& c = colours[(indices >> (2 * i)) & 3];
    std::uint8_t* out = picture.Row(y) + 3 * std::size_t(x);
    out[0] = std::uint8_t(c.B);
    out[1] = std::uint8_t(c.G);
    out[2] = std::uint8_t(c.R);
  }
}

void DecodeBlocks(std::span<const std::uint8_t> d, TPictureBlocks& picture, std::uint32_t fourCC) {
  const bool dxt1 = fourCC == FourCC("DXT1");
  const std::size_t blockBytes = dxt1 ? 8 : 16;
  const std::size_t across = (std::size_t(picture.Width()) + 3) / 4, down = (std::size_t(picture.Height()) + 3) / 4;
  if ((d.size() - kDataStart) / blockBytes < across * down) throw EBrokenData("DDS blocks end early");
  const std::uint8_t* block = d.data() + kDataStart;
  for (std::size_t by = 0; by < down; ++by)
    for (std::size_t bx = 0; bx < across; ++bx, block += blockBytes)
      // DXT3 and DXT5 put their alpha first; the colour is the block's last 8 bytes.
      DecodeColourBlock(block + blockBytes - 8, dxt1, picture, std::uint32_t(4 * bx), std::uint32_t(4 * by));
}

}  // namespace

bool IsDDS(std::span<const std::uint8_t> data) {
  return data.size() >= kDataStart && std::memcmp(data.data(), "DDS ", 4) == 0 && U32(data, 4) == 124;
}

TPictureBlocks DecodeDDS(std::span<const std::uint8_t> d) {
  if (!IsDDS(d)) throw EBrokenData("not DDS");
  const std::uint32_t height = U32(d, 12), width = U32(d, 16);
  const std::uint32_t flags = U32(d, 80), fourCC = U32(d, 84), bits = U32(d, 88);
  const bool blocks = (flags & kFourCC) && (fourCC == FourCC("DXT1") || fourCC == FourCC("DXT3") || fourCC == FourCC("DXT5"));
  if (!blocks && !(flags & (kRGB | kLuminance))) throw EBrokenData("unsupported DDS pixel format");
  TPictureBlocks picture(width, height, 24);
  if (blocks)
    DecodeBlocks(d, picture, fourCC);
  else
    DecodeMasked(d, picture, bits, U32(d, 92), U32(d, 96), U32(d, 100), (flags & kLuminance) && !(flags & kRGB));
  return picture;
}

}  // namespace pxv::spi
