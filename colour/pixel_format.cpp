#include "colour/colour_reduction.h"
#include "colour/pxdib_errors.h"

namespace pxv {

TPxPixelFormat PixelFormatOf(const TBitmapInfoHeader& header) {
  const std::uint32_t compression = header.biCompression;
  switch (header.biBitCount) {
    case 1:
      if (compression == BI_RGB) return TPxPixelFormat::pxPf1Bit;
      throw EPxDIBInvalidDIB("TPxInternalDIB.GetPixelFormat: Invalid DIB(1Bit)");
    case 4:
      if (compression == BI_RGB) return TPxPixelFormat::pxPf4Bit;
      if (compression == BI_RLE4) return TPxPixelFormat::pxPf4BitRLE;
      throw EPxDIBInvalidDIB("TPxInternalDIB.GetPixelFormat: Invalid DIB(4Bit)");
    case 8:
      if (compression == BI_RGB) return TPxPixelFormat::pxPf8Bit;
      if (compression == BI_RLE8) return TPxPixelFormat::pxPf8BitRLE;
      throw EPxDIBInvalidDIB("TPxInternalDIB.GetPixelFormat: Invalid DIB(8Bit)");
    case 24:
      if (compression == BI_RGB) return TPxPixelFormat::pxPf24Bit;
      throw EPxDIBInvalidDIB("TPxInternalDIB.GetPixelFormat: Invalid DIB(24Bit)");
    default:
      throw EPxDIBInvalidDIB("TPxInternalDIB.GetPixelFormat: Invalid DIB(Illegal BitCount)");
  }
}

}  // namespace pxv
