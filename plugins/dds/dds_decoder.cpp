#include "plugins/dds/dds_decoder.h"

#include <bit>
#include <cstring>

#include "platform/picture_budget.h"
#include "plugins/common/byte_reader.h"
#include "plugins/dds/bc_blocks.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderEnd = 128;  // "DDS " and the 124-byte header
constexpr std::size_t kDX10HeaderEnd = kHeaderEnd + 20;
constexpr std::uint32_t kFourCC = 0x4, kRGB = 0x40, kLuminance = 0x20000;

constexpr std::uint32_t FourCC(const char (&code)[5]) {
  return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
         std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// Pixels described by bit masks, as the plain header or a DX10 format gives them.
struct TMasked {
  std::uint32_t Bits = 0, Red = 0, Green = 0, Blue = 0;
  bool Luminance = false;
};

using TBlockDecoder = void (*)(const std::uint8_t*, TTexels&);

struct TBlockFormat {
  TBlockDecoder Decode = nullptr;
  std::size_t Bytes = 16;
};

// How the first surface's pixels are stored, and where they begin.
struct TLayout {
  std::size_t DataStart = kHeaderEnd;
  TMasked Masked;
  TBlockFormat Blocks;  // Decode set: block compressed
};

void DecodeBC1Block(const std::uint8_t* block, TTexels& out) { DecodeBC1(block, out); }

TBlockFormat BlockFormatOfFourCC(std::uint32_t code) {
  switch (code) {
    case FourCC("DXT1"): return {DecodeBC1Block, 8};
    case FourCC("DXT3"): return {DecodeBC2, 16};
    case FourCC("DXT5"): return {DecodeBC3, 16};
    case FourCC("ATI1"): case FourCC("BC4U"): return {DecodeBC4, 8};
    case FourCC("ATI2"): case FourCC("BC5U"): return {DecodeBC5, 16};
    default: return {};
  }
}

// The DXGI formats of the DX10 header that are read (typeless, UNORM and sRGB
// alike: the stored values are shown).
TLayout LayoutOfDXGI(std::uint32_t format) {
  TLayout layout;
  layout.DataStart = kDX10HeaderEnd;
  switch (format) {
    case 27: case 28: case 29: layout.Masked = {32, 0xFF, 0xFF00, 0xFF0000}; break;           // R8G8B8A8
    case 87: case 88: case 90: case 91: case 92: case 93:
      layout.Masked = {32, 0xFF0000, 0xFF00, 0xFF}; break;                                     // B8G8R8A8/X8
    case 24: case 25: layout.Masked = {32, 0x3FF, 0xFFC00, 0x3FF00000}; break;                 // R10G10B10A2
    case 85: layout.Masked = {16, 0xF800, 0x07E0, 0x001F}; break;                              // B5G6R5
    case 86: layout.Masked = {16, 0x7C00, 0x03E0, 0x001F}; break;                              // B5G5R5A1
    case 115: layout.Masked = {16, 0x0F00, 0x00F0, 0x000F}; break;                             // B4G4R4A4
    case 60: case 61: layout.Masked = {8, 0xFF, 0, 0, true}; break;                            // R8
    case 70: case 71: case 72: layout.Blocks = {DecodeBC1Block, 8}; break;
    case 73: case 74: case 75: layout.Blocks = {DecodeBC2, 16}; break;
    case 76: case 77: case 78: layout.Blocks = {DecodeBC3, 16}; break;
    case 79: case 80: layout.Blocks = {DecodeBC4, 8}; break;
    case 82: case 83: layout.Blocks = {DecodeBC5, 16}; break;
    case 97: case 98: case 99: layout.Blocks = {DecodeBC7, 16}; break;
    case 94: case 95: case 96: throw EBrokenData("BC6H (floating-point) DDS pictures are not read");
    default: throw EBrokenData("DDS DXGI format " + std::to_string(format) + " is not read");
  }
  return layout;
}

TLayout LayoutOf(std::span<const std::uint8_t> d) {
  const std::uint32_t flags = U32(d, 80), code = U32(d, 84);
  if (flags & kFourCC) {
    if (code == FourCC("DX10")) return LayoutOfDXGI(U32(d, kHeaderEnd));
    TLayout layout;
    layout.Blocks = BlockFormatOfFourCC(code);
    if (layout.Blocks.Decode) return layout;
  }
  if (!(flags & (kRGB | kLuminance))) throw EBrokenData("unsupported DDS pixel format");
  TLayout layout;
  layout.Masked = {U32(d, 88), U32(d, 92), U32(d, 96), U32(d, 100), (flags & kLuminance) && !(flags & kRGB)};
  return layout;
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

std::uint64_t LeastBytes(const TLayout& layout, std::uint32_t width, std::uint32_t height) {
  if (layout.Blocks.Decode)
    return (std::uint64_t(width) + 3) / 4 * ((std::uint64_t(height) + 3) / 4) * layout.Blocks.Bytes;
  return std::uint64_t(width) * (layout.Masked.Bits / 8) * height;
}

void DecodeMasked(const std::uint8_t* source, TMasked masked, TPictureBlocks& picture) {
  const std::uint32_t bits = masked.Bits;
  // Luminance whose mask is empty or lies outside the pixel is the low byte.
  if (masked.Luminance && (masked.Red == 0 || (bits < 32 && masked.Red >> bits != 0))) masked.Red = 0xFF;
  const std::size_t bytes = bits / 8;
  const TChannel r(masked.Red), g(masked.Luminance ? masked.Red : masked.Green),
      b(masked.Luminance ? masked.Red : masked.Blue);
  for (std::uint32_t y = 0; y < picture.Height(); ++y) {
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

void DecodeBlocks(const std::uint8_t* block, const TBlockFormat& format, TPictureBlocks& picture) {
  const std::uint32_t across = (picture.Width() + 3) / 4, down = (picture.Height() + 3) / 4;
  TTexels texels;
  for (std::uint32_t by = 0; by < down; ++by)
    for (std::uint32_t bx = 0; bx < across; ++bx, block += format.Bytes) {
      format.Decode(block, texels);
      for (std::uint32_t i = 0; i < 16; ++i) {
        const std::uint32_t x = 4 * bx + i % 4, y = 4 * by + i / 4;
        if (x >= picture.Width() || y >= picture.Height()) continue;
        std::uint8_t* out = picture.Row(y) + 3 * std::size_t(x);
        out[0] = texels[4 * i + 2];
        out[1] = texels[4 * i + 1];
        out[2] = texels[4 * i];
      }
    }
}

}  // namespace

bool IsDDS(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderEnd && std::memcmp(data.data(), "DDS ", 4) == 0 && U32(data, 4) == 124;
}

TPictureBlocks DecodeDDS(std::span<const std::uint8_t> d) {
  if (!IsDDS(d)) throw EBrokenData("not DDS");
  const std::uint32_t height = U32(d, 12), width = U32(d, 16);
  const TLayout layout = LayoutOf(d);
  const TMasked& masked = layout.Masked;
  if (!layout.Blocks.Decode && (masked.Bits % 8 != 0 || masked.Bits == 0 || masked.Bits > 32 ||
                                !Contiguous(masked.Red) || !Contiguous(masked.Green) || !Contiguous(masked.Blue)))
    throw EBrokenData("unsupported DDS pixel format");
  if (d.size() < layout.DataStart) throw EBrokenData("DDS header ends early");
  CheckDataCanHold(d.size() - layout.DataStart, LeastBytes(layout, width, height), width, height);
  TPictureBlocks picture(width, height, 24);
  if (layout.Blocks.Decode)
    DecodeBlocks(d.data() + layout.DataStart, layout.Blocks, picture);
  else
    DecodeMasked(d.data() + layout.DataStart, masked, picture);
  return picture;
}

}  // namespace pxv::spi
