#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "colour/colour_reduction_routines.h"
#include "engine_test_images.h"

namespace pxv {
namespace {

using test::ColoursOf;
using test::MakeTrueColour;

std::set<TColor> PaletteOf(const TDIBImage& image) {
  std::set<TColor> colours;
  for (std::uint32_t i = 0; i < image.Header.biClrUsed; ++i) colours.insert(ColorOf(image.Colors[i]));
  return colours;
}

// n colours with distinct 5-6-5 cells and low bits set, so that the low-quality
// method keeps them exactly too.
std::vector<TColor> DistinctColours(int n) {
  std::vector<TColor> colours;
  for (int i = 0; i < n; ++i)
    colours.push_back(RGB(std::uint8_t((i * 37) % 32 * 8 + 3), std::uint8_t((i * 11) % 64 * 4 + 1),
                          std::uint8_t(i / 10 * 8 + 5)));
  return colours;
}

// The eight corners of the colour cube: every split halves them evenly.
std::vector<TColor> CubeCorners() {
  std::vector<TColor> colours;
  for (int i = 0; i < 8; ++i) colours.push_back(RGB(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0));
  return colours;
}

struct TKeepCase {
  const char* name;
  TPxPixelFormat target;
  TPxReduceQuality quality;
  int colours;  // 0: the cube corners
};

class ReductionKeepsFewColoursTest : public testing::TestWithParam<TKeepCase> {};

TEST_P(ReductionKeepsFewColoursTest, EveryColourGetsItsOwnEntry) {
  const TKeepCase& c = GetParam();
  std::vector<TColor> colours = c.colours ? DistinctColours(c.colours) : CubeCorners();
  const int n = int(colours.size());
  // Runs of six pixels, so that the RLE targets compress.
  TDIBImage source = MakeTrueColour(48, n + 8, [&](int x, int y) { return colours[(x / 6 + y) % n]; });
  TConversionOptions options;
  options.Quality = c.quality;
  TDIBImage reduced = ConvertPixelFormat(source, c.target, options);
  EXPECT_EQ(reduced.Header.biClrUsed, std::uint32_t(n));
  EXPECT_EQ(PaletteOf(reduced), std::set<TColor>(colours.begin(), colours.end()));
  EXPECT_EQ(ColoursOf(ConvertPixelFormat(reduced, TPxPixelFormat::pxPf24Bit, {})), ColoursOf(source));
}

INSTANTIATE_TEST_SUITE_P(
    BothMethods, ReductionKeepsFewColoursTest,
    testing::Values(TKeepCase{"TenColoursHigh", TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqHigh, 10},
                    TKeepCase{"TenColoursLow", TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqLow, 10},
                    TKeepCase{"HundredColoursHigh", TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqHigh, 100},
                    TKeepCase{"HundredColoursLow", TPxPixelFormat::pxPf8Bit, TPxReduceQuality::rqLow, 100},
                    TKeepCase{"CubeCornersHigh", TPxPixelFormat::pxPf4Bit, TPxReduceQuality::rqHigh, 0},
                    TKeepCase{"CubeCornersLow", TPxPixelFormat::pxPf4Bit, TPxReduceQuality::rqLow, 0},
                    TKeepCase{"CubeCornersRLELow", TPxPixelFormat::pxPf4BitRLE, TPxReduceQuality::rqLow, 0},
                    TKeepCase{"TenColoursRLEHigh", TPxPixelFormat::pxPf8BitRLE, TPxReduceQuality::rqHigh, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LowQualityTest, TwoColoursOfOneCellBecomeTheCellsMean) {
  // Both lie in cell (1, 1, 1); low bits red 1, 6, 6; green 1, 2, 2; blue 2, 7, 7.
  const TColor a = RGB(8 + 1, 4 + 1, 8 + 2), b = RGB(8 + 6, 4 + 2, 8 + 7);
  TDIBImage source = MakeTrueColour(3, 1, [&](int x, int) { return x == 0 ? a : b; });
  TSplitSteps steps;
  TDIBImage reduced = ConvertTrueColorTo8BitRGBLow(source, false, steps);
  ASSERT_EQ(reduced.Header.biClrUsed, 1u);
  EXPECT_EQ(ColorOf(reduced.Colors[0]), RGB(8 + 13 / 3, 4 + 5 / 3, 8 + 16 / 3));
}

TEST(SplitOrderTest, UpperPartComesFirst) {
  TDIBImage source = MakeTrueColour(4, 4, [](int x, int) { return x < 2 ? clBlack : clWhite; });
  for (TPxReduceQuality quality : {TPxReduceQuality::rqLow, TPxReduceQuality::rqHigh}) {
    TConversionOptions options;
    options.Quality = quality;
    TDIBImage reduced = ConvertPixelFormat(source, TPxPixelFormat::pxPf4Bit, options);
    ASSERT_EQ(reduced.Header.biClrUsed, 2u);
    EXPECT_EQ(ColorOf(reduced.Colors[0]), clWhite);
    EXPECT_EQ(ColorOf(reduced.Colors[1]), clBlack);
  }
}

TEST(SplitMeanTest, LeafIsTheRoundedMeanTiesToEven) {
  // 200 distinct reds force shared leaves; every entry must be the mean of
  // the pixels mapped to it, rounded to even.
  TDIBImage source = MakeTrueColour(400, 1, [](int x, int) { return RGB(std::uint8_t(x / 2 + 20), 0, 0); });
  TConversionOptions options;
  options.Quality = TPxReduceQuality::rqHigh;
  TDIBImage reduced = ConvertPixelFormat(source, TPxPixelFormat::pxPf4Bit, options);
  ASSERT_EQ(reduced.Header.biClrUsed, 16u);
  for (std::uint32_t i = 0; i < 16; ++i) {
    long double sum = 0;
    int count = 0;
    for (int x = 0; x < 400; ++x)
      if (test::IndexAt(reduced, x, 0) == int(i)) sum += x / 2 + 20, ++count;
    ASSERT_GT(count, 0);
    EXPECT_EQ(reduced.Colors[i].rgbRed, std::uint8_t(std::lrint(sum / count))) << "entry " << i;
  }
}

struct TDepthCase {
  const char* name;
  TPxPixelFormat target;
};

class HighQualityTreeTest : public testing::TestWithParam<TDepthCase> {};

TEST_P(HighQualityTreeTest, EveryEntryIsTheMeanOfItsPixels) {
  // The tree walk must send each pixel to the leaf its sample reached.
  std::mt19937 random(11);
  TDIBImage source = MakeTrueColour(61, 47, [&](int, int) { return TColor(random() & 0xFFFFFF); });
  TConversionOptions options;
  options.Quality = TPxReduceQuality::rqHigh;
  TDIBImage reduced = ConvertPixelFormat(source, GetParam().target, options);
  std::vector<std::array<long double, 4>> sums(reduced.Header.biClrUsed, {0, 0, 0, 0});
  for (int y = 0; y < 47; ++y)
    for (int x = 0; x < 61; ++x) {
      TColor c = test::ColourAt(source, x, y);
      auto& sum = sums.at(std::size_t(test::IndexAt(reduced, x, y)));
      sum[0] += GetRValue(c), sum[1] += GetGValue(c), sum[2] += GetBValue(c), sum[3] += 1;
    }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    ASSERT_GT(sums[i][3], 0) << "entry " << i << " unused";
    EXPECT_EQ(reduced.Colors[i].rgbRed, std::lrint(sums[i][0] / sums[i][3])) << "entry " << i;
    EXPECT_EQ(reduced.Colors[i].rgbGreen, std::lrint(sums[i][1] / sums[i][3])) << "entry " << i;
    EXPECT_EQ(reduced.Colors[i].rgbBlue, std::lrint(sums[i][2] / sums[i][3])) << "entry " << i;
  }
}

TEST_P(HighQualityTreeTest, ABlownUpPictureGetsTheSameTableAndIndices) {
  // Past a million pixels the colours are counted in a table rather than
  // sorted; six by six copies of every pixel keep every mean and variance.
  std::mt19937 random(5);
  const TDIBImage small = MakeTrueColour(200, 150, [&](int, int) { return TColor(random() & 0xFFFFFF); });
  const TDIBImage large = MakeTrueColour(1200, 900, [&](int x, int y) { return test::ColourAt(small, x / 6, y / 6); });
  TConversionOptions options;
  options.Quality = TPxReduceQuality::rqHigh;
  const TDIBImage a = ConvertPixelFormat(small, GetParam().target, options);
  const TDIBImage b = ConvertPixelFormat(large, GetParam().target, options);
  ASSERT_EQ(a.Header.biClrUsed, b.Header.biClrUsed);
  for (std::uint32_t i = 0; i < a.Header.biClrUsed; ++i) EXPECT_EQ(a.Colors[i], b.Colors[i]) << "entry " << i;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(test::IndexAt(a, x, y), test::IndexAt(b, 6 * x + 5, 6 * y + 3));
}

INSTANTIATE_TEST_SUITE_P(BothDepths, HighQualityTreeTest,
                         testing::Values(TDepthCase{"To256", TPxPixelFormat::pxPf8Bit},
                                         TDepthCase{"To16", TPxPixelFormat::pxPf4Bit}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TOneColourCase {
  const char* name;
  TPxReduceQuality quality;
};

class OneColourTest : public testing::TestWithParam<TOneColourCase> {};

TEST_P(OneColourTest, SixteenStepsOneEntry) {
  TDIBImage source = MakeTrueColour(9, 5, [](int, int) { return RGB(200, 100, 50); });
  std::vector<std::string> begins;
  std::vector<int> stepsSeen;
  int ends = 0;
  TReductionProgress progress;
  progress.Begin = [&](const std::string& message, int steps) { begins.push_back(message + "/" + std::to_string(steps)); };
  progress.Step = [&](int done) { stepsSeen.push_back(done); };
  progress.End = [&] { ++ends; };
  TConversionOptions options;
  options.Quality = GetParam().quality;
  options.Progress = &progress;
  TDIBImage reduced = ConvertPixelFormat(source, TPxPixelFormat::pxPf4Bit, options);
  EXPECT_EQ(reduced.Header.biClrUsed, 1u);
  EXPECT_EQ(ColorOf(reduced.Colors[0]), RGB(200, 100, 50));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(test::IndexAt(reduced, x, y), 0);
  EXPECT_EQ(begins, std::vector<std::string>{"PixelFormat 24Bit -> 4Bit/16"});
  std::vector<int> expected(15);
  for (int i = 0; i < 15; ++i) expected[i] = i + 1;
  EXPECT_EQ(stepsSeen, expected);  // the 16th step is the end
  EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, OneColourTest,
                         testing::Values(TOneColourCase{"Low", TPxReduceQuality::rqLow},
                                         TOneColourCase{"High", TPxReduceQuality::rqHigh}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitStepsTest, EmptyBranchesStillCountTheirLeaves) {
  TDIBImage source = MakeTrueColour(5, 5, [](int x, int y) { return RGB(std::uint8_t(x * 50), std::uint8_t(y), 7); });
  for (auto routine : {ConvertTrueColorTo8BitRGBLow, ConvertTrueColorTo8BitRGBHigh}) {
    TSplitSteps steps;
    routine(source, false, steps);
    EXPECT_EQ(steps.Done(), 256);
  }
}

TEST(EightToFourTest, UsedEntriesAreWeightedByTheirPixels) {
  // Entries 0..19 hold greys; only the even ones are used, entry 2 by most pixels.
  TDIBImage source = test::MakeIndexed(40, 10, 8, [](int x, int y) { return y < 5 ? 2 : (x % 20) / 2 * 2; });
  for (int i = 0; i < 256; ++i) source.Colors[i] = TRGBQuad{std::uint8_t(i * 10), std::uint8_t(i * 10), std::uint8_t(i * 10), 0};
  TSplitSteps steps;
  TDIBImage reduced = Convert8BitRGBTo4BitRGB(source, false, steps);
  EXPECT_EQ(steps.Done(), 16);
  EXPECT_EQ(reduced.Header.biBitCount, 4);
  EXPECT_EQ(reduced.Header.biClrUsed, 10u);  // ten colours in use, each its own leaf
  EXPECT_EQ(ColoursOf(reduced), ColoursOf(source));
}

TEST(EightToFourTest, MoreColoursThanEntriesShareLeaves) {
  TDIBImage source = test::MakeIndexed(256, 2, 8, [](int x, int) { return x; });
  for (int i = 0; i < 256; ++i) source.Colors[i] = TRGBQuad{std::uint8_t(i), std::uint8_t(255 - i), 0, 0};
  TSplitSteps steps;
  TDIBImage reduced = Convert8BitRGBTo4BitRGB(source, false, steps);
  EXPECT_EQ(reduced.Header.biClrUsed, 16u);
  // Neighbouring indices share an entry or move to the next one, in order.
  for (int x = 1; x < 256; ++x) EXPECT_LE(std::abs(test::IndexAt(reduced, x, 0) - test::IndexAt(reduced, x - 1, 0)), 1);
}

struct TKeyCase {
  const char* name;
  int bits;
  TColor key;
};

class KeyColourTest : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeyColourTest, OnlyTheKeyBecomesWhite) {
  const TKeyCase& c = GetParam();
  const TColor colours[4] = {clWhite, RGB(255, 255, 254), RGB(255, 0, 0), clBlack};
  TDIBImage source = c.bits == 24 ? MakeTrueColour(13, 3, [&](int x, int y) { return colours[(x + y) % 4]; })
                                  : test::MakeIndexed(13, 3, c.bits, [](int x, int y) { return (x + y) % 4; });
  for (int i = 0; i < 4; ++i) source.Colors[i] = QuadOf(colours[i]);
  TConversionOptions options;
  options.MonoKeyColor = c.key;
  TDIBImage mono = ConvertPixelFormat(source, TPxPixelFormat::pxPf1Bit, options);
  EXPECT_EQ(mono.Header.biBitCount, 1);
  EXPECT_EQ(mono.Header.biClrUsed, 2u);
  EXPECT_EQ(ColorOf(mono.Colors[0]), clBlack);
  EXPECT_EQ(ColorOf(mono.Colors[1]), clWhite);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 13; ++x)
      EXPECT_EQ(test::IndexAt(mono, x, y), colours[(x + y) % 4] == ColorToRGB(c.key) ? 1 : 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    EverySource, KeyColourTest,
    testing::Values(TKeyCase{"TrueColourWhite", 24, clWhite}, TKeyCase{"EightBitWhite", 8, clWhite},
                    TKeyCase{"FourBitWhite", 4, clWhite}, TKeyCase{"TrueColourRed", 24, RGB(255, 0, 0)},
                    TKeyCase{"EightBitRedWithTopByte", 8, 0x020000FFu}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv
