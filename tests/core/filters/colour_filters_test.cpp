// The colour filters' worked values, run through the two runners by code.
#include <gtest/gtest.h>

#include "filters/colour_filters.h"
#include "filters/filter_runner.h"
#include "filters/luminance.h"
#include "filter_test_support.h"

namespace pxv::test {
namespace {

// One pixel through a code: surface codes take the sliders as blue, green,
// red, alpha; true-colour codes take them as the colour dialog's sliders and
// `strength` as the strength dialog's position.
struct TPixelCase {
  const char* name;
  int code;
  TBgr in, out;
  TColourSliders sliders{};
  int strength = 0;
};

TBgr RunCode(const TPixelCase& c) {
  TRecordingHost host;
  TBitmap picture = PictureOf({c.in});
  if (c.code <= 11) {
    ApplySurfaceFilter(host, TFilterCode(c.code), c.sliders.Blue, c.sliders.Green, c.sliders.Red, c.sliders.Alpha, picture);
  } else {
    ApplyFilter(host, TFilterCode(c.code), 0, picture, [&c](TFilterArguments& arguments) {
      arguments.Colour = c.sliders;
      arguments.Strength = c.strength;
      return true;
    });
  }
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
  return PixelAt(picture, 0);
}

class WorkedValueTest : public testing::TestWithParam<TPixelCase> {};

TEST_P(WorkedValueTest, GivesThePixel) { EXPECT_EQ(RunCode(GetParam()), GetParam().out); }

constexpr TColourSliders kSliders(int red, int green, int blue, int alpha = 0) { return {red, green, blue, alpha}; }

INSTANTIATE_TEST_SUITE_P(
    Codes, WorkedValueTest,
    testing::Values(
        TPixelCase{"NegativeOfGrey", 2, {0, 128, 255}, {255, 127, 0}},
        TPixelCase{"AndWithAll255KeepsThePixel", 8, {12, 34, 56}, {12, 34, 56}, kSliders(255, 255, 255)},
        TPixelCase{"AndEachChannelWithItsSlider", 8, {0xFF, 0xFF, 0xFF}, {0x0F, 0xF0, 0x3C}, kSliders(0x3C, 0xF0, 0x0F)},
        TPixelCase{"OrWithAll0KeepsThePixel", 9, {12, 34, 56}, {12, 34, 56}, kSliders(0, 0, 0)},
        TPixelCase{"OrEachChannelWithItsSlider", 9, {0, 0, 0}, {1, 2, 3}, kSliders(3, 2, 1)},
        TPixelCase{"SliderValuesTakeTheirLow8Bits", 9, {0, 0, 0}, {1, 0, 0}, kSliders(256, 512, 257)},
        TPixelCase{"CellophaneAlpha255KeepsThePixel", 4, {12, 34, 56}, {12, 34, 56}, kSliders(1, 2, 3, 255)},
        TPixelCase{"CellophaneAlpha0PaintsTheSliders", 4, {12, 34, 56}, {30, 20, 10}, kSliders(10, 20, 30, 0)},
        TPixelCase{"CellophaneHalfWay", 4, {200, 200, 200}, {199, 149, 100}, kSliders(0, 100, 200, 128)},
        TPixelCase{"ColourCorrection", 12, {50, 60, 200}, {0, 60, 255}, kSliders(100, 0, -100)},
        TPixelCase{"ContrastStrength0KeepsThePixel", 16, {0, 127, 255}, {0, 127, 255}, {}, 0},
        TPixelCase{"ContrastStrength50Low", 16, {0, 127, 128}, {0, 127, 128}, {}, 50},
        TPixelCase{"ContrastStrength50High", 16, {200, 200, 200}, {236, 236, 236}, {}, 50},
        TPixelCase{"LuminanceOfRed", 26, {0, 0, 255}, {76, 76, 76}},
        TPixelCase{"LuminanceOfBlue", 26, {255, 0, 0}, {29, 29, 29}},
        TPixelCase{"LuminanceOfGreen", 26, {0, 255, 0}, {149, 149, 149}},
        TPixelCase{"HueSumIsARunningMix", 27, {30, 60, 90}, {60, 70, 73}},
        TPixelCase{"HueSumOfBlack", 27, {0, 0, 0}, {0, 0, 0}},
        TPixelCase{"SuperBinariseAtTheEdge", 29, {127, 128, 0}, {0, 255, 0}},
        TPixelCase{"DeleteKeepsBlue", 30, {10, 20, 30}, {10, 0, 0}},
        TPixelCase{"DeleteKeepsGreen", 31, {10, 20, 30}, {0, 20, 0}},
        TPixelCase{"DeleteKeepsRed", 32, {10, 20, 30}, {0, 0, 30}},
        TPixelCase{"DeleteRed", 33, {10, 20, 30}, {10, 20, 0}},
        TPixelCase{"DeleteBlue", 34, {10, 20, 30}, {0, 20, 30}},
        TPixelCase{"DeleteGreen", 35, {10, 20, 30}, {10, 0, 30}},
        TPixelCase{"MaxColourBlueWinsATie", 37, {100, 100, 50}, {100, 0, 0}},
        TPixelCase{"MaxColourGreenWinsOverRed", 37, {10, 80, 80}, {0, 80, 0}},
        TPixelCase{"MaxColourRed", 37, {10, 80, 81}, {0, 0, 81}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Luminance, GreysStayTheirOwnValue) {
  // The extended formula truncates these one level darker.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(LuminanceOf(v, v, v), v) << v;
}

TEST(Binarise, ThresholdIsTheMostFrequentGreyLowestOnATie) {
  std::vector<TBgr> pixels;
  for (int i = 0; i < 100; ++i) pixels.push_back({10, 10, 10});
  for (int i = 0; i < 100; ++i) pixels.push_back({200, 200, 200});
  for (int i = 0; i < 500; ++i) pixels.push_back({0, 0, 0});
  TBitmap picture = PictureOf(pixels);
  EXPECT_EQ(BinariseThreshold(picture), 10);
  TRecordingHost host;
  ApplyFilter(host, TFilterCode::Binarise, 0, picture);
  EXPECT_EQ(PixelAt(picture, 0), (TBgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(picture, 150), (TBgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(picture, 699), (TBgr{0, 0, 0}));
}

TEST(Binarise, BelowTheThresholdBlackAndOnlyPureBlackStaysBlackAtThreshold0) {
  TBitmap picture = PictureOf({{9, 9, 9}, {10, 10, 10}, {11, 11, 11}});
  Binarise(picture, 10);
  EXPECT_EQ(PixelAt(picture, 0), (TBgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(picture, 1), (TBgr{255, 255, 255}));
  // Black and white only: no grey from 1 to 254, threshold 0.
  TBitmap blackAndWhite = PictureOf({{0, 0, 0}, {255, 255, 255}, {1, 0, 0}});
  EXPECT_EQ(BinariseThreshold(blackAndWhite), 0);
  Binarise(blackAndWhite, 0);
  EXPECT_EQ(PixelAt(blackAndWhite, 0), (TBgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(blackAndWhite, 2), (TBgr{255, 255, 255}));
}

// Applying these again gives back the picture.
TEST(ColourFilters, NegativeTwiceGivesThePictureBack) {
  const TBitmap original = Noise(13, 7);
  TBitmap picture = original;
  TRecordingHost host;
  ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
  EXPECT_NE(PixelBytes(picture), PixelBytes(original));
  ApplySurfaceFilter(host, TFilterCode::Negative, 0, 0, 0, 0, picture);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(original));
}

}  // namespace
}  // namespace pxv::test
