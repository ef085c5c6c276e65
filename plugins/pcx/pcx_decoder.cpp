#include "plugins/pcx/pcx_decoder.h"

#include <vector>

#include "platform/picture_budget.h"
#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteOffset = 16;
constexpr std::size_t kTrailingPaletteSize = 769;  // 0x0C and 256 colours
constexpr std::uint32_t kLongestRun = 63;

struct TPCXHeader {
  std::uint32_t Version, Encoding, Bits, XMin, YMin, XMax, YMax, Planes, BytesPerLine;

  std::uint32_t Width() const { return XMax - XMin + 1; }
  std::uint32_t Height() const { return YMax - YMin + 1; }
  bool Colour() const { return Bits == 8 && Planes >= 3; }
  std::uint64_t ScanLineBytes() const { return std::uint64_t(Planes) * BytesPerLine; }
};

TPCXHeader ReadHeader(std::span<const std::uint8_t> d) {
  return {U8(d, 1), U8(d, 2), U8(d, 3), U16(d, 4), U16(d, 6), U16(d, 8), U16(d, 10), U8(d, 65), U16(d, 66)};
}

bool ValidHeader(const TPCXHeader& h) {
  const bool layout = (h.Bits == 1 && h.Planes >= 1 && h.Planes <= 4) ||
                      ((h.Bits == 2 || h.Bits == 4) && h.Planes == 1) || (h.Bits == 8 && h.Planes != 2 && h.Planes <= 4);
  return (h.Version <= 5 && h.Version != 1) && h.Encoding <= 1 && layout && h.Planes >= 1 && h.XMax >= h.XMin &&
         h.YMax >= h.YMin && std::uint64_t(h.BytesPerLine) * 8 >= std::uint64_t(h.Width()) * h.Bits;
}

// The scan lines of the whole picture, run-length codes undone, and the
// number of bytes they took.
std::vector<std::uint8_t> ScanLines(std::span<const std::uint8_t> data, const TPCXHeader& h, std::uint64_t total,
                                    std::size_t& used) {
  if (h.Encoding == 0) {
    if (data.size() < total) throw EBrokenData("PCX pixels end early");
    used = std::size_t(total);
    return {data.begin(), data.begin() + std::ptrdiff_t(total)};
  }
  std::vector<std::uint8_t> out(total);
  std::size_t at = 0, done = 0;
  while (done < total) {
    const std::uint32_t code = U8(data, at++);
    std::size_t count = 1;
    std::uint32_t value = code;
    if (code >= 0xC0) {
      count = std::min<std::size_t>(code & 0x3F, total - done);
      value = U8(data, at++);
    }
    std::fill_n(out.begin() + std::ptrdiff_t(done), count, std::uint8_t(value));
    done += count;
  }
  used = at;
  return out;
}

// The 256 colours of an 8-bit picture, which end the file; those begun right
// after the pixels must be whole. Without them the picture is grey.
const std::uint8_t* TrailingPalette(std::span<const std::uint8_t> rest) {
  if (rest.size() >= kTrailingPaletteSize && rest[rest.size() - kTrailingPaletteSize] == 0x0C)
    return rest.data() + rest.size() - kTrailingPaletteSize + 1;
  if (rest.empty() || rest[0] != 0x0C) return nullptr;
  if (rest.size() < kTrailingPaletteSize) throw EBrokenData("PCX palette ends early");
  return rest.data() + 1;
}

void SetPalette(TPictureBlocks& picture, std::span<const std::uint8_t> d, const TPCXHeader& h,
                std::span<const std::uint8_t> rest) {
  if (h.Bits == 8) {
    const std::uint8_t* p = TrailingPalette(rest);
    picture.SetGreyPalette();
    for (int i = 0; i < 256 && p; ++i) picture.SetColour(i, p[3 * i], p[3 * i + 1], p[3 * i + 2]);
  } else if (h.Bits == 1 && h.Planes == 1) {
    picture.SetColour(1, 255, 255, 255);
  } else {
    const int colours = 1 << (h.Bits * h.Planes);
    for (int i = 0; i < colours; ++i) {
      const std::uint8_t* p = d.data() + kPaletteOffset + 3 * i;
      picture.SetColour(i, p[0], p[1], p[2]);
    }
  }
}

}  // namespace

bool IsPCX(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderSize && data[0] == 0x0A && ValidHeader(ReadHeader(data));
}

TPictureBlocks DecodePCX(std::span<const std::uint8_t> d) {
  if (!IsPCX(d)) throw EBrokenData("not PCX");
  const TPCXHeader h = ReadHeader(d);
  const std::uint32_t width = h.Width(), height = h.Height();
  const int bits = h.Colour() ? 24 : 8;
  CheckPictureBudget(width, height, bits);
  const std::uint64_t total = h.ScanLineBytes() * height;
  // A run of two bytes gives at most 63 bytes of scan lines.
  const std::uint64_t least = h.Encoding == 0 ? total : total / kLongestRun * 2;
  const std::span<const std::uint8_t> data = d.subspan(kHeaderSize);
  CheckDataCanHold(data.size(), least, width, height);
  TPictureBlocks picture(width, height, bits, h.Colour() ? 0 : 256);
  std::size_t used = 0;
  const std::vector<std::uint8_t> lines = ScanLines(data, h, total, used);
  if (!h.Colour()) SetPalette(picture, d, h, data.subspan(used));
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* line = lines.data() + h.ScanLineBytes() * y;
    std::uint8_t* row = picture.Row(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      if (h.Colour()) {
        for (std::uint32_t c = 0; c < 3; ++c) row[3 * x + 2 - c] = line[c * h.BytesPerLine + x];
        continue;
      }
      if (h.Bits == 8) {
        row[x] = line[x];
        continue;
      }
      // Packed pixels of one plane, or one bit from each plane.
      std::uint32_t index = 0;
      for (std::uint32_t plane = 0; plane < h.Planes; ++plane) {
        const std::uint64_t bit = std::uint64_t(x) * h.Bits;
        const std::uint32_t byte = line[plane * h.BytesPerLine + bit / 8];
        index |= (byte >> (8 - h.Bits - bit % 8) & ((1u << h.Bits) - 1)) << plane;
      }
      row[x] = std::uint8_t(index);
    }
  }
  return picture;
}

}  // namespace pxv::spi
