#include <gtest/gtest.h>

#include <random>
#include <string>

#include "colour/colour_reduction_routines.h"
#include "engine_test_images.h"

namespace pxv {
namespace {

using test::IndexAt;
using test::MakeTrueColour;

TEST(HalftoneTest, UniformGreyAlternatesBetween122And87) {
  TDIBImage source = MakeTrueColour(31, 12, [](int, int) { return RGB(128, 128, 128); });
  TDIBImage result = ConvertToHalfTone(source, false);
  EXPECT_EQ(result.Header.biBitCount, 8);
  EXPECT_EQ(result.Header.biClrUsed, 215u);
  EXPECT_EQ(IndexAt(result, 0, 0), 122);
  int count122 = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 31; ++x) {
      int index = IndexAt(result, x, y);
      ASSERT_TRUE(index == 122 || index == 87) << index;
      count122 += index == 122;
    }
  EXPECT_EQ(ColorOf(result.Colors[122]), RGB(153, 128, 128));
  EXPECT_EQ(ColorOf(result.Colors[87]), RGB(102, 128, 128));
  EXPECT_NEAR(count122, 31 * 12 / 2, 31 * 12 / 8);
}

TEST(HalftoneTest, SerpentineRowsByHand) {
  // Row 0 left to right: 122 (red error +25), then 128 - 300/32 = 119 -> 87
  // (error -17). Row 1 right to left: column 1 first, 128 - (-204/32 = -6) = 134
  // -> 122 (error 19); column 0: 128 - (300 + 228 - 85)/32 = 115 -> 87.
  TDIBImage source = MakeTrueColour(2, 2, [](int, int) { return RGB(128, 128, 128); });
  TDIBImage result = ConvertToHalfTone(source, false);
  EXPECT_EQ(IndexAt(result, 0, 0), 122);
  EXPECT_EQ(IndexAt(result, 1, 0), 87);
  EXPECT_EQ(IndexAt(result, 1, 1), 122);
  EXPECT_EQ(IndexAt(result, 0, 1), 87);
}

TEST(HalftoneTest, PaletteLayout) {
  const auto& palette = EngineHalftonePalette();
  EXPECT_EQ(ColorOf(palette[0]), clBlack);
  EXPECT_EQ(ColorOf(palette[209]), clWhite);
  EXPECT_EQ(ColorOf(palette[3 * 35 + 4 * 5 + 1]), RGB(153, 171, 64));
  EXPECT_EQ(ColorOf(palette[210]), RGB(128, 0, 0));
  EXPECT_EQ(ColorOf(palette[211]), RGB(128, 128, 0));
  EXPECT_EQ(ColorOf(palette[212]), RGB(128, 0, 128));
  EXPECT_EQ(ColorOf(palette[213]), RGB(192, 192, 192));
  EXPECT_EQ(ColorOf(palette[214]), RGB(128, 128, 128));
}

struct TSourceCase {
  const char* name;
  int bits;
};

class HalftoneSourceTest : public testing::TestWithParam<TSourceCase> {};

TDIBImage RandomSource(int bits) {
  std::mt19937 random(bits);
  if (bits == 24) return MakeTrueColour(57, 33, [&](int, int) { return TColor(random() & 0xFFFFFF); });
  TDIBImage image = test::MakeIndexed(57, 33, bits, [&](int, int) { return int(random() % (1u << bits)); });
  for (auto& c : image.Colors) c = QuadOf(TColor(random() & 0xFFFFFF));
  return image;
}

TEST_P(HalftoneSourceTest, PaletteSourceMatchesItsTrueColourAndAvoidsTheExtras) {
  TDIBImage source = RandomSource(GetParam().bits);
  TDIBImage result = ConvertToHalfTone(source, false);
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 57; ++x) ASSERT_LT(IndexAt(result, x, y), 210);
  if (GetParam().bits != 24) {
    TDIBImage trueColour = ConvertPixelFormat(source, TPxPixelFormat::pxPf24Bit, {});
    EXPECT_EQ(test::BytesOf(ConvertToHalfTone(trueColour, false)), test::BytesOf(result));
    EXPECT_EQ(test::BytesOf(ConvertToHalfToneBW(trueColour, false)), test::BytesOf(ConvertToHalfToneBW(source, false)));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBitCount, HalftoneSourceTest,
                         testing::Values(TSourceCase{"One", 1}, TSourceCase{"Four", 4}, TSourceCase{"Eight", 8},
                                         TSourceCase{"TwentyFour", 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HalftoneTest, KeepsHeightSignAndResolution) {
  TDIBImage source = test::MakeImage(5, 4, 24, true);
  source.Header.biXPelsPerMeter = 2000;
  source.Header.biYPelsPerMeter = 3000;
  for (auto routine : {ConvertToHalfTone, ConvertToHalfToneBW}) {
    TDIBImage result = routine(source, false);
    EXPECT_EQ(result.Header.biHeight, -4);
    EXPECT_EQ(result.Header.biXPelsPerMeter, 2000);
    EXPECT_EQ(result.Header.biYPelsPerMeter, 3000);
  }
}

TEST(HalftoneBWTest, UniformGreyStartsWhiteAndMixesHalfAndHalf) {
  TDIBImage source = MakeTrueColour(41, 20, [](int, int) { return RGB(128, 128, 128); });
  TDIBImage result = ConvertToHalfToneBW(source, false);
  EXPECT_EQ(result.Header.biBitCount, 1);
  EXPECT_EQ(result.Header.biClrUsed, 2u);
  EXPECT_EQ(ColorOf(result.Colors[0]), clBlack);
  EXPECT_EQ(ColorOf(result.Colors[1]), clWhite);
  EXPECT_EQ(IndexAt(result, 0, 0), 1);
  int white = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 41; ++x) white += IndexAt(result, x, y);
  EXPECT_NEAR(white, 41 * 20 / 2, 41 * 20 / 20);
}

struct TPlainCase {
  const char* name;
  TColor colour;
  int bw;         // expected black-and-white bit, -1: diffused
  int halftone;   // expected halftone index
};

class HalftonePureColourTest : public testing::TestWithParam<TPlainCase> {};

TEST_P(HalftonePureColourTest, LevelsNeedNoDiffusion) {
  TDIBImage source = MakeTrueColour(7, 6, [](int, int) { return GetParam().colour; });
  TDIBImage colour = ConvertToHalfTone(source, false), mono = ConvertToHalfToneBW(source, false);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(IndexAt(colour, x, y), GetParam().halftone);
      if (GetParam().bw >= 0) {
        EXPECT_EQ(IndexAt(mono, x, y), GetParam().bw);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HalftonePureColourTest,
                         testing::Values(TPlainCase{"Black", clBlack, 0, 0}, TPlainCase{"White", clWhite, 1, 209},
                                         TPlainCase{"LevelColour", RGB(204, 85, 192), -1, 4 * 35 + 2 * 5 + 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
