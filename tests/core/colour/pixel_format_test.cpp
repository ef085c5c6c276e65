#include <gtest/gtest.h>

#include "colour/colour_reduction.h"
#include "colour/pxdib_errors.h"

namespace pxv {
namespace {

TBitmapInfoHeader HeaderOf(int bits, std::uint32_t compression) {
  TBitmapInfoHeader header;
  header.biBitCount = std::uint16_t(bits);
  header.biCompression = compression;
  return header;
}

struct TFormatCase {
  const char* name;
  int bits;
  std::uint32_t compression;
  TPxPixelFormat format;
};

class PixelFormatOfTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(PixelFormatOfTest, NamesTheStorageFormat) {
  EXPECT_EQ(PixelFormatOf(HeaderOf(GetParam().bits, GetParam().compression)), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    SixStorageFormats, PixelFormatOfTest,
    testing::Values(TFormatCase{"OneBit", 1, BI_RGB, TPxPixelFormat::pxPf1Bit},
                    TFormatCase{"FourBits", 4, BI_RGB, TPxPixelFormat::pxPf4Bit},
                    TFormatCase{"FourBitsRLE", 4, BI_RLE4, TPxPixelFormat::pxPf4BitRLE},
                    TFormatCase{"EightBits", 8, BI_RGB, TPxPixelFormat::pxPf8Bit},
                    TFormatCase{"EightBitsRLE", 8, BI_RLE8, TPxPixelFormat::pxPf8BitRLE},
                    TFormatCase{"TwentyFourBits", 24, BI_RGB, TPxPixelFormat::pxPf24Bit}),
    [](const auto& info) { return std::string(info.param.name); });

struct TInvalidCase {
  const char* name;
  int bits;
  std::uint32_t compression;
  const char* message;
};

class PixelFormatOfInvalidTest : public testing::TestWithParam<TInvalidCase> {};

TEST_P(PixelFormatOfInvalidTest, RaisesInvalidDIB) {
  try {
    PixelFormatOf(HeaderOf(GetParam().bits, GetParam().compression));
    FAIL() << "no exception";
  } catch (const EPxDIBInvalidDIB& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OutsideTheTable, PixelFormatOfInvalidTest,
    testing::Values(
        TInvalidCase{"OneBitRLE", 1, BI_RLE8, "TPxInternalDIB.GetPixelFormat: Invalid DIB(1Bit)"},
        TInvalidCase{"FourBitsWithRLE8", 4, BI_RLE8, "TPxInternalDIB.GetPixelFormat: Invalid DIB(4Bit)"},
        TInvalidCase{"EightBitsWithRLE4", 8, BI_RLE4, "TPxInternalDIB.GetPixelFormat: Invalid DIB(8Bit)"},
        TInvalidCase{"EightBitsBitFields", 8, BI_BITFIELDS, "TPxInternalDIB.GetPixelFormat: Invalid DIB(8Bit)"},
        TInvalidCase{"TwentyFourBitsRLE", 24, BI_RLE8, "TPxInternalDIB.GetPixelFormat: Invalid DIB(24Bit)"},
        TInvalidCase{"SixteenBits", 16, BI_RGB, "TPxInternalDIB.GetPixelFormat: Invalid DIB(Illegal BitCount)"},
        TInvalidCase{"ZeroBits", 0, BI_RGB, "TPxInternalDIB.GetPixelFormat: Invalid DIB(Illegal BitCount)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
