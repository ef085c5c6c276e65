// The EXIF orientation reader on any bytes, as a file (JPEG, WebP) and as the
// TIFF-shaped block inside one: it stays within the bytes and answers 1..8 or
// nothing.
#include <cstdint>
#include <span>

#include "input/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const std::optional<int> found : {pxv::ExifOrientation(bytes), pxv::OrientationInTiffBlock(bytes)})
    if (found && (*found < 1 || *found > 8)) __builtin_trap();
  return 0;
}
