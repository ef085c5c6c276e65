#include "formats/mag_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "formats/mag_errors.h"
#include "platform/picture_budget.h"

namespace pxv::mag {
namespace {

struct TArea {
  std::uint64_t Begin;
  std::uint64_t End;
};

bool Overlap(const TArea& a, const TArea& b) {
  return a.Begin < a.End && b.Begin < b.End && a.Begin < b.End && b.Begin < a.End;
}

// An area given as an offset from the header start, checked to lie in the data.
TArea AreaAt(std::uint64_t headerStart, std::uint32_t offset, std::uint64_t size,
             std::uint64_t dataSize, const char* detail) {
  const TArea area{headerStart + offset, headerStart + offset + size};
  if (area.End > dataSize) throw EMagError(detail);
  return area;
}

// The flag bits and bytes of one file, consumed row by row.
class TFlagReader {
 public:
  TFlagReader(const std::uint8_t* data, const TMagLayout& layout)
      : flagA_(data + layout.FlagAOffset),
        flagB_(data + layout.FlagBOffset),
        flagBEnd_(flagB_ + layout.FlagBSize) {}

  // Applies the differences of the next row to the flag row.
  void NextRow(std::uint8_t* flags, std::size_t count) {
    if (std::size_t(flagBEnd_ - flagB_) >= count)
      Apply<false>(flags, count);
    else
      Apply<true>(flags, count);
  }

 private:
  template <bool Checked>
  void Apply(std::uint8_t* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      // A whole flag A byte without set bits leaves eight flag bytes alone.
      if (bit_ == 0x80 && *flagA_ == 0 && count - i >= 8) {
        ++flagA_;
        i += 7;
        continue;
      }
      if (*flagA_ & bit_) {
        if constexpr (Checked) {
          if (flagB_ == flagBEnd_) throw EMagError("flag B ends early");
        }
        flags[i] ^= *flagB_++;
      }
      bit_ >>= 1;
      if (bit_ == 0) {
        bit_ = 0x80;
        ++flagA_;
      }
    }
  }

  const std::uint8_t* flagA_;
  unsigned bit_ = 0x80;
  const std::uint8_t* flagB_;
  const std::uint8_t* flagBEnd_;
};

bool Reaches(int flag, int y, std::size_t unit) {
  return flag == 0 || (kCopyDy[flag] <= y && std::size_t(kCopyDx[flag]) <= unit);
}

// Copy flags of the top rows and the first units may point outside the picture.
void CheckCopyReach(const std::uint8_t* flags, std::size_t count, int y) {
  const std::size_t checked = y < kMaxCopyDy ? count : std::min<std::size_t>(count, kMaxCopyDx / 2);
  for (std::size_t i = 0; i < checked; ++i) {
    if (!Reaches(flags[i] >> 4, y, 2 * i) || !Reaches(flags[i] & 15, y, 2 * i + 1))
      throw EMagError("copy flag points outside the picture");
  }
}

std::size_t LiteralUnits(const std::uint8_t* flags, std::size_t count) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) n += std::size_t((flags[i] >> 4) == 0) + std::size_t((flags[i] & 15) == 0);
  return n;
}

}  // namespace

bool HasMagSignature(std::span<const std::uint8_t> data) {
  return data.size() >= kSignature.size() &&
         std::memcmp(data.data(), kSignature.data(), kSignature.size()) == 0;
}

TMagLayout ReadMagLayout(std::span<const std::uint8_t> data) {
  if (!HasMagSignature(data)) throw EMagError("is not MAG.");
  if (data.size() < kFileHeaderSize) throw EMagError("file header is cut short");
  const std::uint8_t* p = data.data();
  const std::uint64_t size = data.size();
  const void* mark = std::memchr(p + kFileHeaderSize, kCommentEnd, size - kFileHeaderSize);
  if (mark == nullptr) throw EMagError("comment has no end mark");

  TMagLayout layout;
  layout.CommentLength = std::size_t(static_cast<const std::uint8_t*>(mark) - p) - kFileHeaderSize;
  layout.HeaderStart = kFileHeaderSize + layout.CommentLength + 1;
  if (size - layout.HeaderStart < kMagHeaderSize) throw EMagError("MAG header is cut short");
  const std::uint8_t* h = p + layout.HeaderStart;

  TMagGeometry& g = layout.Geometry;
  g.Colours256 = (h[kScreenModeField] & kMode256Colours) != 0;
  layout.Line200 = (h[kScreenModeField] & kMode200Lines) != 0;
  const int unit = g.WidthUnit();
  const int xStart = ReadU16(h + kXStartField) & ~(unit - 1);
  const int xEnd = ReadU16(h + kXEndField) & ~(unit - 1);
  const int yStart = ReadU16(h + kYStartField);
  const int yEnd = ReadU16(h + kYEndField);
  layout.XStart = std::uint16_t(xStart);
  layout.YStart = std::uint16_t(yStart);
  g.Width = xEnd + unit - xStart;
  g.Height = yEnd - yStart + 1;
  if (g.Width <= 0 || g.Height <= 0) throw EMagError("picture size is invalid");
  // Flag A grows with the picture, so a file cannot declare more than about 64
  // times its own size; the budget still has the last word.
  CheckPictureBudget(std::uint64_t(g.Width), std::uint64_t(g.Height), g.Colours256 ? 8 : 4);

  const TArea front{0, layout.HeaderStart + kMagHeaderSize + g.PaletteBytes()};
  if (front.End > size) throw EMagError("palette is cut short");
  const TArea flagA = AreaAt(layout.HeaderStart, ReadU32(h + kFlagAOffsetField), g.FlagABitsBytes(),
                             size, "flag A lies outside the data");
  const TArea flagB = AreaAt(layout.HeaderStart, ReadU32(h + kFlagBOffsetField),
                             ReadU32(h + kFlagBSizeField), size, "flag B lies outside the data");
  const TArea pixels = AreaAt(layout.HeaderStart, ReadU32(h + kPixelOffsetField),
                              ReadU32(h + kPixelSizeField), size, "pixel data lies outside the data");
  const std::array<TArea, 4> areas = {front, flagA, flagB, pixels};
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      if (Overlap(areas[i], areas[j])) throw EMagError("areas overlap");

  layout.PaletteOffset = layout.HeaderStart + kMagHeaderSize;
  layout.FlagAOffset = std::size_t(flagA.Begin);
  layout.FlagASize = std::size_t(flagA.End - flagA.Begin);
  layout.FlagBOffset = std::size_t(flagB.Begin);
  layout.FlagBSize = std::size_t(flagB.End - flagB.Begin);
  layout.PixelOffset = std::size_t(pixels.Begin);
  layout.PixelSize = std::size_t(pixels.End - pixels.Begin);
  return layout;
}

void ReadMagPalette(std::span<const std::uint8_t> data, const TMagLayout& layout, TRGBQuad* out) {
  const std::uint8_t* grb = data.data() + layout.PaletteOffset;
  for (int i = 0; i < layout.Geometry.Colours(); ++i, grb += 3) out[i] = TRGBQuad{grb[2], grb[0], grb[1], 0};
}

void DecodeMagPixels(std::span<const std::uint8_t> data, const TMagLayout& layout,
                     std::uint8_t* firstRow, std::ptrdiff_t stride) {
  const TMagGeometry& g = layout.Geometry;
  const std::size_t flagCount = g.FlagBytesPerRow();
  const std::size_t units = g.UnitsPerRow();
  std::vector<std::uint8_t> flags(flagCount, 0);  // carried from row to row
  TFlagReader flagReader(data.data(), layout);
  const std::uint8_t* literal = data.data() + layout.PixelOffset;
  const std::uint8_t* const literalEnd = literal + layout.PixelSize;

  const std::array<std::ptrdiff_t, 16> source = CopySources(stride);

  for (int y = 0; y < g.Height; ++y) {
    flagReader.NextRow(flags.data(), flagCount);
    CheckCopyReach(flags.data(), flagCount, y);
    if (std::size_t(literalEnd - literal) < 2 * units &&
        std::size_t(literalEnd - literal) < 2 * LiteralUnits(flags.data(), flagCount))
      throw EMagError("pixel data ends early");

    std::uint8_t* unit = firstRow + std::ptrdiff_t(y) * stride;
    for (std::size_t i = 0; i < flagCount; ++i, unit += 4) {
      const int high = flags[i] >> 4;
      const int low = flags[i] & 15;
      const std::uint8_t* from = high != 0 ? unit + source[high] : literal;
      literal += high == 0 ? 2 : 0;
      std::memcpy(unit, from, 2);
      from = low != 0 ? unit + 2 + source[low] : literal;
      literal += low == 0 ? 2 : 0;
      std::memcpy(unit + 2, from, 2);
    }
  }
}

}  // namespace pxv::mag
