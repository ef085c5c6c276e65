#include "plugins/tga/tga_decoder.h"

#include <cstring>
#include <vector>

#include "plugins/common/byte_reader.h"

namespace pxv::spi {
namespace {

constexpr std::size_t kHeaderSize = 18;

struct TTGAHeader {
  std::uint32_t IdLength, MapType, Type, MapFirst, MapLength, MapEntryBits, Width, Height, Bits, Descriptor;

  bool ColourMapped() const { return (Type & 7) == 1; }
  bool Grey() const { return (Type & 7) == 3; }
  bool RunLength() const { return Type >= 9; }
  bool TopDown() const { return (Descriptor & 0x20) != 0; }
  bool RightToLeft() const { return (Descriptor & 0x10) != 0; }
  std::size_t PixelBytes() const { return (Bits + 7) / 8; }
  std::size_t MapEntryBytes() const { return (MapEntryBits + 7) / 8; }
};

TTGAHeader ReadHeader(std::span<const std::uint8_t> d) {
  return {U8(d, 0),  U8(d, 1),  U8(d, 2),  U16(d, 3), U16(d, 5),
          U8(d, 7),  U16(d, 12), U16(d, 14), U8(d, 16), U8(d, 17)};
}

bool ValidHeader(const TTGAHeader& h) {
  const std::uint32_t base = h.Type & 7;
  if (h.MapType > 1 || (base != 1 && base != 2 && base != 3) || (h.Type & ~std::uint32_t(8)) != base) return false;
  if (h.Width == 0 || h.Height == 0) return false;
  if (h.MapType == 1 && h.MapEntryBits != 15 && h.MapEntryBits != 16 && h.MapEntryBits != 24 && h.MapEntryBits != 32)
    return false;
  if (base == 1) return h.MapType == 1 && h.MapLength > 0 && (h.Bits == 8 || h.Bits == 16);
  if (base == 2) return h.Bits == 15 || h.Bits == 16 || h.Bits == 24 || h.Bits == 32;
  return h.Bits == 8 || h.Bits == 16;
}

struct TColour {
  std::uint8_t Blue = 0, Green = 0, Red = 0;
};

// A true-colour value of the file: 15/16 bits are x-5-5-5, little-endian.
TColour ColourOf(const std::uint8_t* p, std::uint32_t bits) {
  if (bits >= 24) return {p[0], p[1], p[2]};
  const std::uint32_t v = p[0] | p[1] << 8;
  return {Expand(v & 31, 5), Expand((v >> 5) & 31, 5), Expand((v >> 10) & 31, 5)};
}

// The pixel values of the whole picture in file order, run-length packets undone.
std::vector<std::uint8_t> PixelStream(std::span<const std::uint8_t> d, std::size_t at, const TTGAHeader& h) {
  const std::size_t size = h.PixelBytes();
  const std::size_t total = std::size_t(h.Width) * h.Height * size;
  if (!h.RunLength()) {
    if (at > d.size() || d.size() - at < total) throw EBrokenData("TGA pixels end early");
    return {d.begin() + std::ptrdiff_t(at), d.begin() + std::ptrdiff_t(at + total)};
  }
  // No room is reserved up front: a few bytes of runs must not ask for the
  // whole picture before the data is seen to hold it.
  std::vector<std::uint8_t> out;
  while (out.size() < total) {
    const std::uint32_t packet = U8(d, at++);
    const std::size_t count = std::min<std::size_t>((packet & 0x7F) + 1, (total - out.size()) / size);
    if (packet & 0x80) {
      if (d.size() - std::min(at, d.size()) < size) throw EBrokenData("TGA run ends early");
      for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), d.begin() + std::ptrdiff_t(at), d.begin() + std::ptrdiff_t(at + size));
      at += size;
    } else {
      const std::size_t bytes = count * size;
      if (at > d.size() || d.size() - at < bytes) throw EBrokenData("TGA packet ends early");
      out.insert(out.end(), d.begin() + std::ptrdiff_t(at), d.begin() + std::ptrdiff_t(at + bytes));
      at += bytes;
    }
  }
  return out;
}

}  // namespace

bool LooksLikeTGA(std::span<const std::uint8_t> data) {
  return data.size() >= kHeaderSize && ValidHeader(ReadHeader(data));
}

TPictureBlocks DecodeTGA(std::span<const std::uint8_t> d) {
  if (!LooksLikeTGA(d)) throw EBrokenData("not TGA");
  const TTGAHeader h = ReadHeader(d);
  std::size_t at = kHeaderSize + h.IdLength;

  std::vector<TColour> map;
  if (h.MapType == 1) {
    const std::size_t bytes = std::size_t(h.MapLength) * h.MapEntryBytes();
    if (at > d.size() || d.size() - at < bytes) throw EBrokenData("TGA colour map ends early");
    for (std::size_t i = 0; i < h.MapLength; ++i) map.push_back(ColourOf(&d[at + i * h.MapEntryBytes()], h.MapEntryBits));
    at += bytes;
  }
  const bool paletted = (h.ColourMapped() && h.Bits == 8 && h.MapFirst + h.MapLength <= 256) || (h.Grey() && h.Bits == 8);
  TPictureBlocks picture(h.Width, h.Height, paletted ? 8 : 24, paletted ? 256 : 0);
  // The picture budget is checked: the stream of its pixels may be made now.
  const std::vector<std::uint8_t> pixels = PixelStream(d, at, h);

  if (paletted)
    for (int i = 0; i < 256; ++i) {
      const bool inMap = h.ColourMapped() && std::uint32_t(i) >= h.MapFirst && std::uint32_t(i) < h.MapFirst + h.MapLength;
      const TColour c = h.Grey() ? TColour{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)}
                                 : inMap ? map[std::size_t(i) - h.MapFirst] : TColour{};
      picture.SetColour(i, c.Red, c.Green, c.Blue);
    }

  const std::size_t size = h.PixelBytes();
  for (std::uint32_t fileRow = 0; fileRow < h.Height; ++fileRow) {
    std::uint8_t* row = picture.Row(h.TopDown() ? fileRow : h.Height - 1 - fileRow);
    const std::uint8_t* source = pixels.data() + std::size_t(fileRow) * h.Width * size;
    for (std::uint32_t fileColumn = 0; fileColumn < h.Width; ++fileColumn) {
      const std::uint32_t x = h.RightToLeft() ? h.Width - 1 - fileColumn : fileColumn;
      const std::uint8_t* p = source + std::size_t(fileColumn) * size;
      if (paletted) {
        row[x] = p[0];
        continue;
      }
      TColour c;
      if (h.Grey()) {
        c = {p[0], p[0], p[0]};
      } else if (h.ColourMapped()) {
        const std::uint32_t index = size == 1 ? p[0] : std::uint32_t(p[0] | p[1] << 8);
        if (index >= h.MapFirst && index - h.MapFirst < map.size()) c = map[index - h.MapFirst];
      } else {
        c = ColourOf(p, h.Bits);
      }
      std::uint8_t* out = row + std::size_t(x) * 3;
      out[0] = c.Blue;
      out[1] = c.Green;
      out[2] = c.Red;
    }
  }
  return picture;
}

}  // namespace pxv::spi
