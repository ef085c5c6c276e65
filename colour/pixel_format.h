#pragma once
// Storage formats of TPxDIB, derived from bit count and compression.

namespace pxv {

enum class TPxPixelFormat {
  pxPf1Bit = 0,
  pxPf4Bit = 1,
  pxPf4BitRLE = 2,
  pxPf8Bit = 3,
  pxPf8BitRLE = 4,
  pxPf24Bit = 5,
  pxPfHalftone = 6,    // target only: 215-colour halftone, 8-bit result
  pxPfHalftoneBW = 7,  // target only: black-and-white halftone, 1-bit result
};

// Run-length encoded storage: its pixels cannot be addressed one by one.
constexpr bool IsRLEFormat(TPxPixelFormat format) {
  return format == TPxPixelFormat::pxPf4BitRLE || format == TPxPixelFormat::pxPf8BitRLE;
}

}  // namespace pxv
