// The 1-bit key-colour conversion: exactly the key colour becomes white (1),
// everything else black (0).
#include <array>
#include <string>
#include <vector>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"

namespace pxv {
namespace {

TDIBImage ToKeyColour(const TDIBImage& source, TColor key, int bits, bool useFMO, const char* routine,
                      const char* check) {
  RequireBitCount(source, bits, true, check);
  RequireCompleteRows(source, routine);
  key = ColorToRGB(key);
  const std::uint8_t red = GetRValue(key), green = GetGValue(key), blue = GetBValue(key);
  std::array<std::uint8_t, 256> isKey{};
  for (int i = 0; i < 256; ++i) {
    const TRGBQuad& c = source.Colors[i];
    isKey[i] = c.rgbRed == red && c.rgbGreen == green && c.rgbBlue == blue;
  }
  TDIBImage result = NewImageLike(source, 1, useFMO);
  SetBlackWhiteTable(result);
  const int width = source.Width();
  std::vector<std::uint8_t> bits1(static_cast<std::size_t>(width));
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* row = MemoryRow(source, y);
    if (bits == 24) {
      for (int x = 0; x < width; ++x, row += 3) bits1[x] = row[2] == red && row[1] == green && row[0] == blue;
    } else {
      UnpackIndices(row, bits, width, bits1.data());
      for (int x = 0; x < width; ++x) bits1[x] = isKey[bits1[x]];
    }
    PackIndices(bits1.data(), 1, width, MemoryRow(result, y));
  }
  return result;
}

}  // namespace

TDIBImage ConvertTrueColorTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO) {
  return ToKeyColour(source, key, 24, useFMO, "ConvertTrueColorTo1BitRGB", "ConvertTrueColorTo1BitRGB: Invalid Bitcount");
}
TDIBImage Convert4BitRGBTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO) {
  return ToKeyColour(source, key, 4, useFMO, "Convert4BitRGBTo1BitRGB", "Convert4BitRGBTo1BitRGB: Invalid Bitcount");
}
TDIBImage Convert8BitTo1BitRGB(const TDIBImage& source, TColor key, bool useFMO) {
  return ToKeyColour(source, key, 8, useFMO, "Convert8BitTo1BitRGB",
                     "Convert8BitTo1BitRGB: Invalid Bitcount or Compression");
}

}  // namespace pxv
