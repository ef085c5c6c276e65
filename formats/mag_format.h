#pragma once
// The MAG file format: fixed texts, header layout, the copy table and the
// picture geometry that reader and writer share.
//
// A picture is a grid of 2-byte units (4 pixels at 16 colours, 2 at 256). Each
// unit is literal or copied from one of 15 earlier positions named by a 4-bit
// flag; flags are stored as the exclusive-or to the flags of the row above.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pxv::mag {

constexpr std::string_view kSignature = "MAKI02  ";
constexpr std::string_view kMachineCode = "PXVN";
constexpr std::uint8_t kCommentEnd = 0x1A;
constexpr std::size_t kFileHeaderSize = 32;
constexpr std::size_t kUserNameOffset = 13;
constexpr std::size_t kUserNameSize = 18;
constexpr std::size_t kMagHeaderSize = 32;

// Offsets of the MAG header fields.
enum : std::size_t {
  kScreenModeField = 3,
  kXStartField = 4,
  kYStartField = 6,
  kXEndField = 8,
  kYEndField = 10,
  kFlagAOffsetField = 12,
  kFlagBOffsetField = 16,
  kFlagBSizeField = 20,
  kPixelOffsetField = 24,
  kPixelSizeField = 28,
};
constexpr std::uint8_t kMode256Colours = 0x80;
constexpr std::uint8_t kMode200Lines = 0x01;

// Copy table: flag v copies the unit kCopyDy[v] rows up and kCopyDx[v] units left.
constexpr std::array<int, 16> kCopyDy = {0, 0, 0, 0, 1, 1, 2, 2, 2, 4, 4, 4, 8, 8, 8, 16};
constexpr std::array<int, 16> kCopyDx = {0, 1, 2, 4, 0, 1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
// Rows and units that every copy flag may reach back over.
constexpr int kMaxCopyDy = 16;
constexpr int kMaxCopyDx = 4;

// Where flag v copies from, as a byte offset from the unit, in rows that lie
// stride bytes apart (a unit is 2 bytes; entry 0, the literal unit, is unused).
inline std::array<std::ptrdiff_t, 16> CopySources(std::ptrdiff_t stride) {
  std::array<std::ptrdiff_t, 16> source{};
  for (int v = 1; v < 16; ++v) source[v] = -kCopyDy[v] * stride - 2 * kCopyDx[v];
  return source;
}

// Geometry of a picture W x H pixels in one colour mode.
struct TMagGeometry {
  bool Colours256 = false;
  int Width = 0;
  int Height = 0;

  int Colours() const { return Colours256 ? 256 : 16; }
  // Width granularity: one flag byte covers 8 pixels at 16 colours, 4 at 256.
  int WidthUnit() const { return Colours256 ? 4 : 8; }
  std::size_t RowBytes() const { return Colours256 ? std::size_t(Width) : std::size_t(Width) / 2; }
  std::size_t UnitsPerRow() const { return RowBytes() / 2; }
  std::size_t FlagBytesPerRow() const { return RowBytes() / 4; }
  std::uint64_t FlagBytes() const { return std::uint64_t(FlagBytesPerRow()) * std::uint64_t(Height); }
  // One bit per flag byte of the whole picture.
  std::uint64_t FlagABitsBytes() const { return (FlagBytes() + 7) / 8; }
  std::size_t PaletteBytes() const { return 3 * std::size_t(Colours()); }
};

inline std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
inline void WriteU16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
  WriteU16(p, v);
  WriteU16(p + 2, v >> 16);
}

}  // namespace pxv::mag
