// Expansion to more bits per pixel: indices are copied into the wider format
// (colour table kept), or replaced by their colours at 24 bits (the colour table
// stays in the header).
#include <string>
#include <vector>

#include "colour/colour_reduction_common.h"
#include "colour/colour_reduction_routines.h"

namespace pxv {
namespace {

TDIBImage Expand(const TDIBImage& source, int fromBits, int toBits, bool useFMO, const char* routine) {
  std::string check = std::string(routine) + ": Invalid Bitcount & Compression Combination";
  RequireBitCount(source, fromBits, true, check.c_str());
  RequireCompleteRows(source, routine);
  TDIBImage result = NewImageLike(source, toBits, useFMO);
  const int width = source.Width();
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  for (int y = 0; y < source.Height(); ++y) {
    if (toBits == 24) {
      RowToBGR(source, MemoryRow(source, y), MemoryRow(result, y));
    } else {
      UnpackIndices(MemoryRow(source, y), fromBits, width, indices.data());
      PackIndices(indices.data(), toBits, width, MemoryRow(result, y));
    }
  }
  return result;
}

}  // namespace

TDIBImage Convert1BitRGBTo4BitRGB(const TDIBImage& source, bool useFMO) {
  return Expand(source, 1, 4, useFMO, "Convert1BitRGBTo4BitRGB");
}
TDIBImage Convert1BitRGBTo8BitRGB(const TDIBImage& source, bool useFMO) {
  return Expand(source, 1, 8, useFMO, "Convert1BitRGBTo8BitRGB");
}
TDIBImage Convert4BitRGBTo8BitRGB(const TDIBImage& source, bool useFMO) {
  return Expand(source, 4, 8, useFMO, "Convert4BitRGBTo8BitRGB");
}
TDIBImage Convert1BitRGBToTrueColor(const TDIBImage& source, bool useFMO) {
  return Expand(source, 1, 24, useFMO, "Convert1BitRGBToTrueColor");
}
TDIBImage Convert4BitRGBToTrueColor(const TDIBImage& source, bool useFMO) {
  return Expand(source, 4, 24, useFMO, "Convert4BitRGBToTrueColor");
}
TDIBImage Convert8BitRGBToTrueColor(const TDIBImage& source, bool useFMO) {
  return Expand(source, 8, 24, useFMO, "Convert8BitRGBToTrueColor");
}

}  // namespace pxv
