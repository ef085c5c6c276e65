#pragma once
// Writing MAG files: flags are chosen by the fixed search order (the flag of
// the row above first, then 1 to 15), so one picture always gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/mag_format.h"
#include "platform/colour_types.h"

namespace pxv::mag {

struct TMagEncodeInput {
  TMagGeometry Geometry;  // width a multiple of the width unit, both sizes > 0
  const std::uint8_t* FirstRow = nullptr;
  std::ptrdiff_t Stride = 0;
  std::span<const TRGBQuad> Palette;  // entries beyond it are written as black
  std::string_view UserName;          // file bytes; the first 18 are kept
  std::string_view Comment;           // file bytes; padded to an odd length
  bool Line200 = false;
  std::uint16_t XStart = 0;
  std::uint16_t YStart = 0;
};

struct TMagEncoded {
  std::vector<std::uint8_t> Bytes;  // the whole file
  std::size_t HeaderStart = 0;      // where the MAG header lies in Bytes
};

// Raises EInvalidMagOperation "range over" when the picture's end column or row
// would not fit the header's 16-bit fields.
TMagEncoded EncodeMagFile(const TMagEncodeInput& input);

// The flag A size for a geometry: one bit per flag byte, rounded up to an even
// number of bytes.
std::size_t FlagASizeFor(const TMagGeometry& geometry);

}  // namespace pxv::mag
