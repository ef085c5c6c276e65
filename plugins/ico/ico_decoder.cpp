#include "plugins/ico/ico_decoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/picture_budget.h"
#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint8_t kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct TEntry {
  std::uint32_t Pixels, Bits, Size, Offset;
};

TEntry ReadEntry(std::span<const std::uint8_t> d, std::size_t i, bool icon) {
  const std::size_t at = kDirectorySize + i * kEntrySize;
  const std::uint32_t width = U8(d, at) == 0 ? 256 : U8(d, at);
  const std::uint32_t height = U8(d, at + 1) == 0 ? 256 : U8(d, at + 1);
  // A cursor keeps its hot spot where an icon keeps its planes and bits.
  return {width * height, icon ? U16(d, at + 6) : 0, U32(d, at + 8), U32(d, at + 12)};
}

std::span<const std::uint8_t> EntryData(std::span<const std::uint8_t> d, const TEntry& e) {
  const std::span<const std::uint8_t> data = From(d, e.Offset);
  if (data.empty()) throw EBrokenData("icon picture missing");
  return data.first(std::min<std::size_t>(data.size(), e.Size));
}

// Frees what libpng's simplified reader holds, also when the decode stops early.
struct TPNGImage {
  png_image Image{};
  TPNGImage() { Image.version = PNG_IMAGE_VERSION; }
  ~TPNGImage() { png_image_free(&Image); }
};

TPictureBlocks DecodePNG(std::span<const std::uint8_t> data) {
  TPNGImage png;
  if (!png_image_begin_read_from_memory(&png.Image, data.data(), data.size())) throw EBrokenData("icon PNG damaged");
  const std::uint32_t width = png.Image.width, height = png.Image.height;
  CheckPictureBudget(width, height, 32);
  // The filtered rows of a picture of one bit per pixel, deflated as far as deflate goes.
  CheckDataCanHold(data.size() * kMaxDeflateRatio, std::uint64_t(height) * (1 + (std::uint64_t(width) + 7) / 8),
                   width, height);
  TPictureBlocks picture(width, height, 24);
  png.Image.format = PNG_FORMAT_BGRA;
  // Sized here: libpng's size macro counts in 32 bits.
  std::vector<std::uint8_t> pixels(std::size_t(width) * 4 * height);
  if (!png_image_finish_read(&png.Image, nullptr, pixels.data(), png_int_32(width * 4), nullptr))
    throw EBrokenData("icon PNG damaged");
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels.data() + std::size_t(y) * width * 4;
    std::uint8_t* out = picture.Row(y);
    for (std::uint32_t x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
  }
  return picture;
}

TPictureBlocks DecodeBitmap(std::span<const std::uint8_t> d) {
  const std::uint32_t headerSize = U32(d, 0);
  const std::int32_t width = std::int32_t(U32(d, 4));
  const std::int32_t storedHeight = std::int32_t(U32(d, 8));
  const std::uint32_t bits = U16(d, 14), compression = U32(d, 16), used = U32(d, 32);
  if (headerSize < kInfoHeaderSize || width <= 0 || storedHeight < 2 || compression != 0)
    throw EBrokenData("icon bitmap header not read");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw EBrokenData("icon bit count not read");
  // The stored height counts the colour rows and the AND mask's.
  const std::uint32_t w = std::uint32_t(width), h = std::uint32_t(storedHeight) / 2;
  const bool palette = bits <= 8;
  const std::uint32_t colours = !palette ? 0 : used == 0 ? 1u << bits : used;
  if (colours > 256) throw EBrokenData("icon palette too large");

  const int outBits = palette ? 8 : 24;
  CheckPictureBudget(w, h, outBits);
  const std::uint64_t rowBytes = (std::uint64_t(w) * bits + 31) / 32 * 4;
  const std::span<const std::uint8_t> pixels = From(d, std::uint64_t(headerSize) + 4 * colours);
  if (pixels.empty()) throw EBrokenData("icon palette ends early");
  CheckDataCanHold(pixels.size(), rowBytes * h, w, h);
  TPictureBlocks picture(w, h, outBits, palette ? 256 : 0);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t* p = d.data() + headerSize + 4 * i;
    picture.SetColour(int(i), p[2], p[1], p[0]);
  }
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* in = pixels.data() + (h - 1 - y) * rowBytes;  // rows bottom-up
    std::uint8_t* out = picture.Row(y);
    for (std::uint32_t x = 0; x < w; ++x) {
      if (palette) {
        const std::uint64_t bit = std::uint64_t(x) * bits;
        out[x] = std::uint8_t(in[bit / 8] >> (8 - bits - bit % 8) & ((1u << bits) - 1));
      } else if (bits == 16) {
        const std::uint32_t v = in[2 * x] | in[2 * x + 1] << 8;  // x-5-5-5
        out[3 * x] = Expand(v & 31, 5);
        out[3 * x + 1] = Expand(v >> 5 & 31, 5);
        out[3 * x + 2] = Expand(v >> 10 & 31, 5);
      } else {
        std::memcpy(out + 3 * x, in + std::size_t(x) * (bits / 8), 3);
      }
    }
  }
  return picture;
}

}  // namespace

bool IsICO(std::span<const std::uint8_t> data) {
  if (data.size() < kDirectorySize + kEntrySize || U16(data, 0) != 0 || U16(data, 2) < 1 || U16(data, 2) > 2)
    return false;
  const std::uint32_t count = U16(data, 4);
  const TEntry first = ReadEntry(data, 0, true);
  return count > 0 && first.Size > 0 && first.Offset >= kDirectorySize + kEntrySize * count;
}

TPictureBlocks DecodeICO(std::span<const std::uint8_t> d) {
  if (!IsICO(d)) throw EBrokenData("not ICO");
  const bool icon = U16(d, 2) == 1;
  const std::uint32_t count = U16(d, 4);
  TEntry best = ReadEntry(d, 0, icon);
  for (std::uint32_t i = 1; i < count; ++i) {
    const TEntry e = ReadEntry(d, i, icon);
    if (e.Pixels > best.Pixels || (e.Pixels == best.Pixels && e.Bits > best.Bits)) best = e;
  }
  const std::span<const std::uint8_t> data = EntryData(d, best);
  if (data.size() >= sizeof kPNGSignature && std::memcmp(data.data(), kPNGSignature, sizeof kPNGSignature) == 0)
    return DecodePNG(data);
  return DecodeBitmap(data);
}

}  // namespace pxv::spi
