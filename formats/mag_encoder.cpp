#include "formats/mag_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/mag_errors.h"

namespace pxv::mag {
namespace {

std::uint16_t LoadUnit(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Bit v set: flag v reaches no further up than y rows / left than x units.
constexpr unsigned ReachMask(int rows, int units) {
  unsigned mask = 0;
  for (int v = 1; v < 16; ++v)
    if (kCopyDy[v] <= rows && kCopyDx[v] <= units) mask |= 1u << v;
  return mask;
}
constexpr unsigned kFullReach = ReachMask(kMaxCopyDy, kMaxCopyDx);

class TRowEncoder {
 public:
  TRowEncoder(const TMagEncodeInput& input, std::vector<std::uint8_t>& flagA)
      : geometry_(input.Geometry),
        input_(input),
        flagA_(flagA),
        flags_(geometry_.FlagBytesPerRow(), 0),
        source_(CopySources(input.Stride)) {
    flagB_.reserve(geometry_.FlagBytes() / 4);
    pixels_.reserve(geometry_.RowBytes() * std::size_t(geometry_.Height) / 4);
  }

  void EncodeAll() {
    const std::size_t count = flags_.size();
    // Flag bytes whose units may reach left of the row start.
    const std::size_t edge = std::min<std::size_t>(count, kMaxCopyDx / 2);
    for (int y = 0; y < geometry_.Height; ++y) {
      const std::uint8_t* row = input_.FirstRow + std::ptrdiff_t(y) * input_.Stride;
      const unsigned rowReach = ReachMask(y, kMaxCopyDx);
      for (std::size_t i = 0; i < edge; ++i) EncodeFlagByte<false>(row, i, rowReach);
      if (rowReach == kFullReach)
        for (std::size_t i = edge; i < count; ++i) EncodeFlagByte<true>(row, i, kFullReach);
      else
        for (std::size_t i = edge; i < count; ++i) EncodeFlagByte<false>(row, i, rowReach);
    }
    if (flagB_.size() % 2 != 0) flagB_.push_back(0);
  }

  const std::vector<std::uint8_t>& FlagB() const { return flagB_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  template <bool FullReach>
  void EncodeFlagByte(const std::uint8_t* row, std::size_t i, unsigned rowReach) {
    const std::uint8_t* unit = row + 4 * i;
    const std::uint8_t old = flags_[i];
    const int high = Choose<FullReach>(unit, old >> 4, Reach<FullReach>(rowReach, 2 * i));
    const int low = Choose<FullReach>(unit + 2, old & 15, Reach<FullReach>(rowReach, 2 * i + 1));
    if (high == 0) pixels_.insert(pixels_.end(), unit, unit + 2);
    if (low == 0) pixels_.insert(pixels_.end(), unit + 2, unit + 4);
    const auto now = std::uint8_t(high << 4 | low);
    if (now != old) {
      flagA_[bitIndex_ >> 3] |= std::uint8_t(0x80u >> (bitIndex_ & 7));
      flagB_.push_back(std::uint8_t(now ^ old));
      flags_[i] = now;
    }
    ++bitIndex_;
  }

  template <bool FullReach>
  static unsigned Reach(unsigned rowReach, std::size_t unitIndex) {
    if constexpr (FullReach) return kFullReach;
    return unitIndex >= std::size_t(kMaxCopyDx) ? rowReach : rowReach & ReachMask(kMaxCopyDy, int(unitIndex));
  }

  template <bool FullReach>
  int Choose(const std::uint8_t* unit, int previous, unsigned reach) const {
    const std::uint16_t value = LoadUnit(unit);
    auto matches = [&](int v) {
      return (FullReach || ((reach >> v) & 1u)) && LoadUnit(unit + source_[v]) == value;
    };
    if (previous != 0 && matches(previous)) return previous;
    for (int v = 1; v < 16; ++v)
      if (matches(v)) return v;
    return 0;
  }

  const TMagGeometry& geometry_;
  const TMagEncodeInput& input_;
  std::vector<std::uint8_t>& flagA_;
  std::vector<std::uint8_t> flags_;  // carried from row to row
  const std::array<std::ptrdiff_t, 16> source_;
  std::uint64_t bitIndex_ = 0;
  std::vector<std::uint8_t> flagB_;
  std::vector<std::uint8_t> pixels_;
};

void Append(std::vector<std::uint8_t>& out, std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

std::array<std::uint8_t, kFileHeaderSize> FileHeader(std::string_view userName) {
  std::array<std::uint8_t, kFileHeaderSize> header;
  header.fill(' ');
  std::memcpy(header.data(), kSignature.data(), kSignature.size());
  std::memcpy(header.data() + kSignature.size(), kMachineCode.data(), kMachineCode.size());
  const std::size_t n = std::min(userName.size(), kUserNameSize);
  std::memcpy(header.data() + kUserNameOffset, userName.data(), n);
  return header;
}

}  // namespace

std::size_t FlagASizeFor(const TMagGeometry& geometry) {
  const auto bytes = std::size_t(geometry.FlagABitsBytes());
  return bytes + bytes % 2;
}

TMagEncoded EncodeMagFile(const TMagEncodeInput& input) {
  const TMagGeometry& g = input.Geometry;
  // Readers count the width from the x start rounded down to the width unit,
  // so the end column is counted from there too.
  const int firstColumn = input.XStart & ~(g.WidthUnit() - 1);
  if (firstColumn + g.Width - 1 > 0xFFFF || int(input.YStart) + g.Height - 1 > 0xFFFF)
    throw EInvalidMagOperation("range over");

  std::vector<std::uint8_t> flagA(FlagASizeFor(g), 0);
  TRowEncoder rows(input, flagA);
  rows.EncodeAll();

  const std::size_t paletteBytes = g.PaletteBytes();
  const std::uint64_t areaEnd = std::uint64_t(kMagHeaderSize) + paletteBytes + flagA.size() +
                                rows.FlagB().size() + rows.Pixels().size();
  if (areaEnd > 0xFFFFFFFFu) throw EInvalidMagOperation("range over");  // offsets are 32-bit

  TMagEncoded out;
  const std::size_t commentBytes = input.Comment.size() | 1;  // odd: the MAG header starts even
  out.HeaderStart = kFileHeaderSize + commentBytes + 1;
  out.Bytes.reserve(out.HeaderStart + kMagHeaderSize + paletteBytes + flagA.size() + rows.FlagB().size() +
                    rows.Pixels().size());

  const auto fileHeader = FileHeader(input.UserName);
  out.Bytes.assign(fileHeader.begin(), fileHeader.end());
  Append(out.Bytes, input.Comment);
  // A stray end mark inside the comment would cut the file short for readers.
  std::replace(out.Bytes.begin() + kFileHeaderSize, out.Bytes.end(), kCommentEnd, std::uint8_t(' '));
  out.Bytes.resize(kFileHeaderSize + commentBytes, ' ');
  out.Bytes.push_back(kCommentEnd);

  std::array<std::uint8_t, kMagHeaderSize> h{};
  h[kScreenModeField] = std::uint8_t((g.Colours256 ? kMode256Colours : 0) | (input.Line200 ? kMode200Lines : 0));
  WriteU16(&h[kXStartField], input.XStart);
  WriteU16(&h[kYStartField], input.YStart);
  WriteU16(&h[kXEndField], std::uint32_t(firstColumn + g.Width - 1));
  WriteU16(&h[kYEndField], input.YStart + std::uint32_t(g.Height) - 1);
  const auto flagAOffset = std::uint32_t(kMagHeaderSize + paletteBytes);
  const auto flagBOffset = std::uint32_t(flagAOffset + flagA.size());
  const auto pixelOffset = std::uint32_t(flagBOffset + rows.FlagB().size());
  WriteU32(&h[kFlagAOffsetField], flagAOffset);
  WriteU32(&h[kFlagBOffsetField], flagBOffset);
  WriteU32(&h[kFlagBSizeField], std::uint32_t(rows.FlagB().size()));
  WriteU32(&h[kPixelOffsetField], pixelOffset);
  WriteU32(&h[kPixelSizeField], std::uint32_t(rows.Pixels().size()));
  out.Bytes.insert(out.Bytes.end(), h.begin(), h.end());

  for (int i = 0; i < g.Colours(); ++i) {
    const TRGBQuad q = std::size_t(i) < input.Palette.size() ? input.Palette[i] : TRGBQuad{};
    out.Bytes.insert(out.Bytes.end(), {q.rgbGreen, q.rgbRed, q.rgbBlue});
  }
  out.Bytes.insert(out.Bytes.end(), flagA.begin(), flagA.end());
  out.Bytes.insert(out.Bytes.end(), rows.FlagB().begin(), rows.FlagB().end());
  out.Bytes.insert(out.Bytes.end(), rows.Pixels().begin(), rows.Pixels().end());
  return out;
}

}  // namespace pxv::mag
