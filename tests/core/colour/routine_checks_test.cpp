// Every routine refuses data of the wrong bit count or compression with its own
// message, and the dispatch refuses combinations outside its table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colour/colour_reduction_routines.h"
#include "colour/pxdib_errors.h"
#include "engine_test_images.h"

namespace pxv {
namespace {

using TRoutine = std::function<TDIBImage(const TDIBImage&)>;

TRoutine Plain(TDIBImage (*routine)(const TDIBImage&, bool)) {
  return [routine](const TDIBImage& image) { return routine(image, false); };
}
TRoutine Stepped(TDIBImage (*routine)(const TDIBImage&, bool, TSplitSteps&)) {
  return [routine](const TDIBImage& image) {
    TSplitSteps steps;
    return routine(image, false, steps);
  };
}
TRoutine Keyed(TDIBImage (*routine)(const TDIBImage&, TColor, bool)) {
  return [routine](const TDIBImage& image) { return routine(image, clWhite, false); };
}

struct TWrongInput {
  const char* name;
  TRoutine routine;
  int bits;
  std::uint32_t compression;
  std::string message;
};

TDIBImage WrongImage(const TWrongInput& c) {
  TDIBImage image = test::MakeImage(8, 4, c.bits);
  image.Header.biCompression = c.compression;
  return image;
}

class BadDIBTypeTest : public testing::TestWithParam<TWrongInput> {};

TEST_P(BadDIBTypeTest, RaisesItsMessage) {
  try {
    GetParam().routine(WrongImage(GetParam()));
    FAIL() << "no exception";
  } catch (const EPxDIBBadDIBType& e) {
    EXPECT_EQ(e.what(), GetParam().message);
  }
}

const std::string kCombination = ": Invalid Bitcount & Compression Combination";

INSTANTIATE_TEST_SUITE_P(
    EveryRoutine, BadDIBTypeTest,
    testing::Values(
        TWrongInput{"Rle8DecoderGivenPlain", Plain(Convert8BitRLETo8BitRGB), 8, BI_RGB,
                    "Convert8BitRLETo8BitRGB" + kCombination},
        TWrongInput{"Rle8DecoderGivenRle4", Plain(Convert8BitRLETo8BitRGB), 4, BI_RLE4,
                    "Convert8BitRLETo8BitRGB" + kCombination},
        TWrongInput{"Rle4DecoderGivenRle8", Plain(Convert4BitRLETo4BitRGB), 8, BI_RLE8,
                    "Convert4BitRLETo4BitRGB" + kCombination},
        TWrongInput{"Rle8EncoderGivenRle8", Plain(Convert8BitRGBTo8BitRLE), 8, BI_RLE8,
                    "Convert8BitRGBTo8BitRLE" + kCombination},
        TWrongInput{"Rle8EncoderGiven4Bit", Plain(Convert8BitRGBTo8BitRLE), 4, BI_RGB,
                    "Convert8BitRGBTo8BitRLE" + kCombination},
        TWrongInput{"Rle4EncoderGiven8Bit", Plain(Convert4BitRGBTo4BitRLE), 8, BI_RGB,
                    "Convert4BitRGBTo4BitRLE" + kCombination},
        TWrongInput{"FourToEightGivenRle4", Plain(Convert4BitRGBTo8BitRGB), 4, BI_RLE4,
                    "Convert4BitRGBTo8BitRGB" + kCombination},
        TWrongInput{"OneToEightGiven4Bit", Plain(Convert1BitRGBTo8BitRGB), 4, BI_RGB,
                    "Convert1BitRGBTo8BitRGB" + kCombination},
        TWrongInput{"OneToFourGiven8Bit", Plain(Convert1BitRGBTo4BitRGB), 8, BI_RGB,
                    "Convert1BitRGBTo4BitRGB" + kCombination},
        TWrongInput{"OneToTrueColourGiven24Bit", Plain(Convert1BitRGBToTrueColor), 24, BI_RGB,
                    "Convert1BitRGBToTrueColor" + kCombination},
        TWrongInput{"FourToTrueColourGiven8Bit", Plain(Convert4BitRGBToTrueColor), 8, BI_RGB,
                    "Convert4BitRGBToTrueColor" + kCombination},
        TWrongInput{"EightToTrueColourGivenRle8", Plain(Convert8BitRGBToTrueColor), 8, BI_RLE8,
                    "Convert8BitRGBToTrueColor" + kCombination},
        TWrongInput{"Low256Given8Bit", Stepped(ConvertTrueColorTo8BitRGBLow), 8, BI_RGB,
                    "ConvertTrueColorTo8BitRGBLow: Invalid Bitcount"},
        TWrongInput{"Low16Given4Bit", Stepped(ConvertTrueColorTo4BitRGBLow), 4, BI_RGB,
                    "ConvertTrueColorTo4BitRGBLow: Invalid Bitcount"},
        TWrongInput{"High256Given1Bit", Stepped(ConvertTrueColorTo8BitRGBHigh), 1, BI_RGB,
                    "ConvertTrueColorTo8BitRGBHigh: Invalid Bitcount"},
        TWrongInput{"High16Given8Bit", Stepped(ConvertTrueColorTo4BitRGBHigh), 8, BI_RGB,
                    "ConvertTrueColorTo4BitRGBHigh: Invalid Bitcount"},
        TWrongInput{"TrueColourKeyGiven8Bit", Keyed(ConvertTrueColorTo1BitRGB), 8, BI_RGB,
                    "ConvertTrueColorTo1BitRGB: Invalid Bitcount"},
        TWrongInput{"FourKeyGiven8Bit", Keyed(Convert4BitRGBTo1BitRGB), 8, BI_RGB,
                    "Convert4BitRGBTo1BitRGB: Invalid Bitcount"},
        TWrongInput{"FourKeyGivenRle4", Keyed(Convert4BitRGBTo1BitRGB), 4, BI_RLE4,
                    "Convert4BitRGBTo1BitRGB: Invalid Bitcount"},
        TWrongInput{"EightToFourGivenRle8", Stepped(Convert8BitRGBTo4BitRGB), 8, BI_RLE8,
                    "Convert8BitRGBTo4BitRGB: Invalid Bitcount or Compression"},
        TWrongInput{"EightToFourGiven24Bit", Stepped(Convert8BitRGBTo4BitRGB), 24, BI_RGB,
                    "Convert8BitRGBTo4BitRGB: Invalid Bitcount or Compression"},
        TWrongInput{"EightKeyGivenRle8", Keyed(Convert8BitTo1BitRGB), 8, BI_RLE8,
                    "Convert8BitTo1BitRGB: Invalid Bitcount or Compression"},
        TWrongInput{"EightKeyGiven4Bit", Keyed(Convert8BitTo1BitRGB), 4, BI_RGB,
                    "Convert8BitTo1BitRGB: Invalid Bitcount or Compression"}),
    [](const auto& info) { return std::string(info.param.name); });

class AssertionTest : public testing::TestWithParam<TWrongInput> {};

TEST_P(AssertionTest, AssertsWithItsMessage) {
  try {
    GetParam().routine(WrongImage(GetParam()));
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Halftones, AssertionTest,
    testing::Values(TWrongInput{"ColourGivenRle8", Plain(ConvertToHalfTone), 8, BI_RLE8,
                                "ConvertToHalfTone: Invalid DIB Format"},
                    TWrongInput{"ColourGiven16Bit", Plain(ConvertToHalfTone), 16, BI_RGB,
                                "ConvertToHalfTone: Invalid Bit Count"},
                    TWrongInput{"MonoGivenRle4", Plain(ConvertToHalfToneBW), 4, BI_RLE4,
                                "ConvertToHalfToneBW: Invalid DIB Format"},
                    TWrongInput{"MonoGiven32Bit", Plain(ConvertToHalfToneBW), 32, BI_RGB,
                                "ConvertToHalfToneBW: Invalid Bit Count"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchCheckTest, SameFormatIsOutsideTheTable) {
  TDIBImage image = test::MakeImage(4, 4, 8);
  try {
    ConvertPixelFormat(image, TPxPixelFormat::pxPf8Bit, {});
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(std::string(e.what()).rfind("TPxIntenalDIB.SetPixelsFormat: PixelFormat Error", 0), 0u);
  }
}

TEST(DispatchCheckTest, UnknownStorageIsInvalid) {
  TDIBImage image = test::MakeImage(4, 4, 8);
  image.Header.biCompression = BI_RLE4;
  EXPECT_THROW(ConvertPixelFormat(image, TPxPixelFormat::pxPf24Bit, {}), EPxDIBInvalidDIB);
}

TEST(DispatchCheckTest, ShortPixelBlockIsRefused) {
  TDIBImage image = test::MakeImage(4, 4, 8);
  image.Pixels = TPixelBlock(10, false);
  EXPECT_THROW(ConvertPixelFormat(image, TPxPixelFormat::pxPf24Bit, {}), EAssertionFailed);
}

}  // namespace
}  // namespace pxv
