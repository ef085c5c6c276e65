// The histogram: counting in each mode, the most frequent value, the chart.
#include <gtest/gtest.h>

#include <cmath>

#include "filters/filter_arithmetic.h"
#include "filters/histogram.h"
#include "filter_test_support.h"

namespace pxv::test {
namespace {

struct TModeCase {
  const char* name;
  int mode;
  TBgr pixel;
  int value;
};

class HistogramModeTest : public testing::TestWithParam<TModeCase> {};

TEST_P(HistogramModeTest, CountsTheValueOfThePixel) {
  const TModeCase& c = GetParam();
  const THistogram counts = CountHistogram(PictureOf({c.pixel, c.pixel, c.pixel}), c.mode);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(counts[std::size_t(v)], v == c.value ? 3u : 0u) << v;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HistogramModeTest,
    testing::Values(TModeCase{"Red", hmRed, {1, 2, 3}, 3}, TModeCase{"Green", hmGreen, {1, 2, 3}, 2},
                    TModeCase{"Blue", hmBlue, {1, 2, 3}, 1}, TModeCase{"Rgb", hmRgb, {10, 20, 32}, 20},
                    TModeCase{"LuminanceOfRed", hmLuminance, {0, 0, 255}, 76},
                    TModeCase{"LuminanceOfAGrey", hmLuminance, {63, 63, 63}, 63},
                    // −0.169 × 255 − 0.3316 × 255 = −127.653; abs, truncated.
                    TModeCase{"UOfYellow", hmU, {0, 255, 255}, 127},
                    TModeCase{"UOfBlue", hmU, {255, 0, 0}, 127},
                    // 0.5 × 255 = 127.5.
                    TModeCase{"VOfRed", hmV, {0, 0, 255}, 127},
                    TModeCase{"VOfCyan", hmV, {255, 255, 0}, 127},
                    // Exactly 13 in decimals; the extended products sum to a hair below.
                    TModeCase{"VOfAWholeValueAsTheExtendedFormulaGivesIt", hmV, {242, 39, 98}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Histogram, UAndVAreTheExtendedFormulasTruncated) {
  TBitmap picture = Noise(97, 89, 4);
  for (int mode : {int(hmU), int(hmV)}) {
    THistogram expected{};
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const TBgr p = PixelAt(picture, x, y);
        const Extended value = mode == hmU ? -0.169L * p.R - 0.3316L * p.G + 0.5L * p.B
                                           : 0.5L * p.R - 0.4186L * p.G - 0.0813L * p.B;
        ++expected[std::size_t(std::trunc(std::fabs(value)))];
      }
    EXPECT_EQ(CountHistogram(picture, mode), expected) << mode;
  }
}

TEST(Histogram, AModeOutsideTheListCountsNothing) {
  for (int mode : {-1, 7, 100}) EXPECT_EQ(CountHistogram(Noise(3, 3), mode), THistogram{});
}

TEST(Histogram, MostFrequentValue) {
  THistogram counts{};
  EXPECT_EQ(MostFrequentValue(counts), 0);
  counts[0] = 1000;
  counts[255] = 1000;
  EXPECT_EQ(MostFrequentValue(counts), 0);  // 0 and 255 never take part
  counts[20] = 5;
  counts[10] = 5;
  EXPECT_EQ(MostFrequentValue(counts), 10);  // lowest on a tie
  counts[254] = 6;
  EXPECT_EQ(MostFrequentValue(counts), 254);
  counts[3] = std::uint64_t(1) << 33;  // more than 32 bits hold
  EXPECT_EQ(MostFrequentValue(counts), 3);
}

// The rows of column x that are coloured, and their colour.
struct TBar {
  int top = 0;
  TBgr colour;
};

TBar BarAt(const TBitmap& chart, int x) {
  TBar bar{chart.Height(), {255, 255, 255}};
  for (int y = 0; y < chart.Height(); ++y)
    if (PixelAt(chart, x, y) != TBgr{255, 255, 255}) {
      bar = {y, PixelAt(chart, x, y)};
      break;
    }
  return bar;
}

TEST(HistogramChart, OneColourGivesOneRedBarOfFullHeight) {
  TBitmap picture = PictureOf({{40, 50, 60}, {40, 50, 60}});
  TBitmap chart(255, 300, TPixelFormat::pf24bit);
  EXPECT_EQ(RunHistogram(hmRed, picture, chart), 60);
  for (int x = 0; x < 255; ++x) {
    const TBar bar = BarAt(chart, x);
    if (x == 60) {
      EXPECT_EQ(bar.top, 0);
      EXPECT_EQ(bar.colour, (TBgr{0, 0, 255}));
      EXPECT_EQ(PixelAt(chart, 60, 299), (TBgr{0, 0, 255}));
    } else {
      EXPECT_EQ(bar.top, 300) << x;
    }
  }
}

TEST(HistogramChart, TwoEqualValuesBothReachTheTopTheLowerInRed) {
  TBitmap picture = PictureOf({{0, 0, 10}, {0, 0, 20}, {0, 0, 20}, {0, 0, 10}, {0, 0, 30}});
  TBitmap chart(255, 300, TPixelFormat::pf24bit);
  EXPECT_EQ(RunHistogram(hmRed, picture, chart), 10);
  EXPECT_EQ(BarAt(chart, 10).top, 0);
  EXPECT_EQ(BarAt(chart, 10).colour, (TBgr{0, 0, 255}));
  EXPECT_EQ(BarAt(chart, 20).top, 0);
  EXPECT_EQ(BarAt(chart, 20).colour, (TBgr{255, 0, 0}));
  EXPECT_EQ(BarAt(chart, 30).top, 150);
}

TEST(HistogramChart, BlackAndWhiteDrawsNoBars) {
  TBitmap picture = PictureOf({{0, 0, 0}, {255, 255, 255}});
  TBitmap chart(255, 300, TPixelFormat::pf24bit);
  EXPECT_EQ(RunHistogram(hmRgb, picture, chart), 0);
  for (int x = 0; x < 255; ++x) EXPECT_EQ(BarAt(chart, x).top, 300) << x;
}

TEST(Histogram, APalettePictureIsTrueColourAfterwards) {
  TBitmap picture = Noise(5, 5);
  picture.SetPixelFormat(TPixelFormat::pf4bit);
  TBitmap chart(255, 300, TPixelFormat::pf24bit);
  RunHistogram(hmGreen, picture, chart);
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
}

}  // namespace
}  // namespace pxv::test
