// The neighbourhood filters: the worked values, the frames, the small
// pictures, and the fast roads against the literal rules on many sizes (row
// bands, lane groups and their overlaps included).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "filter_test_support.h"
#include "filters/neighbourhood_filters.h"

namespace pxv {
namespace {

using test::Grey;
using test::Noise;
using test::PictureOf;
using test::PixelAt;
using test::PixelBytes;
using test::TBgr;

std::uint32_t Packed(const TBitmap& picture, int x, int y) {
  const TBgr p = PixelAt(picture, x, y);
  return std::uint32_t(p.B + 256 * p.G + 65536 * p.R);
}

// The blur as written: nine reads per pixel, a neighbour outside replaced by
// the centre.
TBitmap LiteralBlur(const TBitmap& source) {
  TBitmap result = source;
  for (int x = 0; x < source.Width(); ++x)
    for (int y = 0; y < source.Height(); ++y) {
      int sums[3] = {0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const bool inside = x + dx >= 0 && y + dy >= 0 && x + dx < source.Width() && y + dy < source.Height();
          const TBgr p = inside ? PixelAt(source, x + dx, y + dy) : PixelAt(source, x, y);
          sums[0] += p.B, sums[1] += p.G, sums[2] += p.R;
        }
      std::uint8_t* out = result.ScanLine(y) + 3 * x;
      for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sums[c] / 9);
    }
  return result;
}

// The rank filter as written: the nine packed values sorted.
TBitmap LiteralRank(const TBitmap& source, int k) {
  TBitmap result = source;
  for (int y = 1; y + 1 < source.Height(); ++y)
    for (int x = 1; x + 1 < source.Width(); ++x) {
      std::array<std::uint32_t, 9> v{};
      for (int i = 0; i < 9; ++i) v[std::size_t(i)] = Packed(source, x + i % 3 - 1, y + i / 3 - 1);
      std::sort(v.begin(), v.end());
      const std::uint32_t chosen = v[std::size_t(k - 1)];
      std::uint8_t* out = result.ScanLine(y) + 3 * x;
      out[0] = std::uint8_t(chosen), out[1] = std::uint8_t(chosen >> 8), out[2] = std::uint8_t(chosen >> 16);
    }
  return result;
}

struct TSize {
  int Width, Height;
};
// One pixel, thin strips, no interior, narrower than a lane group, just one
// group, an overlapping last group, more than one row band.
constexpr TSize kSizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {5, 4}, {9, 6}, {10, 5}, {11, 40}, {37, 70}, {64, 3}};

TEST(Blur, MatchesTheLiteralRuleOnEverySize) {
  for (const TSize& size : kSizes) {
    const TBitmap source = Noise(size.Width, size.Height, std::uint32_t(size.Width * 100 + size.Height));
    TBitmap picture = source;
    Blur(picture);
    EXPECT_EQ(PixelBytes(picture), PixelBytes(LiteralBlur(source))) << size.Width << " x " << size.Height;
  }
}

TEST(Blur, WhiteDotSpreadsTo28AndCornersReplicateThemselves) {
  TBitmap dot = Grey(5, 5, 0);
  std::fill_n(dot.ScanLine(2) + 6, 3, 255);
  Blur(dot);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const int expected = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1 ? 28 : 0;
      EXPECT_EQ(PixelAt(dot, x, y), (TBgr{expected, expected, expected})) << x << "," << y;
    }
  // A white corner of a black 3 × 3: its five missing neighbours are itself.
  TBitmap corner = Grey(3, 3, 0);
  std::fill_n(corner.ScanLine(0), 3, 255);
  Blur(corner);
  EXPECT_EQ(PixelAt(corner, 0, 0), (TBgr{170, 170, 170}));
  EXPECT_EQ(PixelAt(corner, 1, 1), (TBgr{28, 28, 28}));
}

TEST(Blur, OnePixelPictureStays) {
  TBitmap picture = PictureOf({{10, 200, 33}});
  Blur(picture);
  EXPECT_EQ(PixelAt(picture, 0), (TBgr{10, 200, 33}));
}

TEST(RankFilter, EveryStrengthMatchesSortingOnEverySize) {
  for (bool avx2 : {true, false})
  for (int k = 1; k <= 9; ++k)
    for (const TSize& size : kSizes) {
      AllowRankFilterAvx2ForTesting(avx2);
      // Few distinct values in each channel, so ties and equal packed values occur.
      TBitmap source = Noise(size.Width, size.Height, std::uint32_t(k * 31 + size.Width));
      for (int y = 0; y < source.Height(); ++y)
        for (int i = 0; i < 3 * source.Width(); ++i) source.ScanLine(y)[i] &= 0xC1;
      TBitmap picture = source;
      RankFilter(picture, k);
      AllowRankFilterAvx2ForTesting(true);
      EXPECT_EQ(PixelBytes(picture), PixelBytes(LiteralRank(source, k)))
          << "k " << k << " size " << size.Width << " x " << size.Height << (avx2 ? " AVX2" : " baseline");
    }
}

TEST(RankFilter, ExtremesPickByRedThenGreenThenBlue) {
  // The centre's neighbourhood: the largest red wins over larger green and blue.
  TBitmap picture = Grey(3, 3, 100);
  const auto set = [&](int x, int y, TBgr p) {
    std::uint8_t* q = picture.ScanLine(y) + 3 * x;
    q[0] = std::uint8_t(p.B), q[1] = std::uint8_t(p.G), q[2] = std::uint8_t(p.R);
  };
  set(0, 0, {255, 255, 101});
  set(2, 2, {0, 0, 102});
  set(0, 2, {255, 255, 0});
  set(2, 0, {0, 255, 0});
  TBitmap largest = picture, smallest = picture;
  RankFilter(largest, 9);
  RankFilter(smallest, 1);
  EXPECT_EQ(PixelAt(largest, 1, 1), (TBgr{0, 0, 102}));
  EXPECT_EQ(PixelAt(smallest, 1, 1), (TBgr{0, 255, 0}));
}

TEST(RankFilter, StrengthZeroAndThinPicturesStay) {
  const TBitmap source = Noise(20, 20, 3);
  for (int k : {0, -1, 10}) {
    TBitmap picture = source;
    RankFilter(picture, k);
    EXPECT_EQ(PixelBytes(picture), PixelBytes(source)) << k;
  }
  for (TSize size : {TSize{2, 20}, TSize{20, 2}}) {
    const TBitmap thin = Noise(size.Width, size.Height, 4);
    TBitmap picture = thin;
    RankFilter(picture, 5);
    EXPECT_EQ(PixelBytes(picture), PixelBytes(thin));
  }
}

TEST(EdgeExtract, FlatPictureGivesBlackInsideAWhiteFrame) {
  TBitmap picture = Grey(6, 5, 77);
  EdgeExtract(picture);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool frame = x == 0 || y == 0 || x == 5 || y == 4;
      const int v = frame ? 255 : 0;
      EXPECT_EQ(PixelAt(picture, x, y), (TBgr{v, v, v})) << x << "," << y;
    }
}

TEST(EdgeExtract, OnlyNeighbourhoodsBrighterThanTheCentreCount) {
  // A dark centre among brighter neighbours, and a bright one among darker.
  TBitmap picture = Grey(5, 3, 10);
  std::fill_n(picture.ScanLine(1) + 3, 3, 0);    // (1, 1): 8 × 10 brighter
  std::fill_n(picture.ScanLine(1) + 9, 3, 200);  // (3, 1): darker neighbours
  const TBitmap source = picture;
  EdgeExtract(picture);
  EXPECT_EQ(PixelAt(picture, 1, 1), (TBgr{80, 80, 80}));
  EXPECT_EQ(PixelAt(picture, 3, 1), (TBgr{0, 0, 0}));
  // (2, 1) sees both: 6 × 10 + 0 + 200 − 8 × 10 = 180.
  EXPECT_EQ(PixelAt(picture, 2, 1), (TBgr{180, 180, 180}));
}

TEST(EdgeExtract, MatchesTheRuleOnEverySize) {
  for (const TSize& size : kSizes) {
    const TBitmap source = test::Noise(size.Width, size.Height, std::uint32_t(size.Width * 7 + size.Height));
    TBitmap picture = source;
    EdgeExtract(picture);
    for (int y = 0; y < size.Height; ++y)
      for (int x = 0; x < size.Width; ++x)
        for (int c = 0; c < 3; ++c) {
          int expected = 255;
          if (x > 0 && y > 0 && x < size.Width - 1 && y < size.Height - 1) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) sum += source.ScanLine(y + dy)[3 * (x + dx) + c];
            expected = std::clamp(sum - 9 * source.ScanLine(y)[3 * x + c], 0, 255);
          }
          ASSERT_EQ(picture.ScanLine(y)[3 * x + c], expected) << size.Width << " x " << size.Height << " at " << x << "," << y;
        }
  }
}

TEST(EdgeExtract, PicturesWithoutInteriorTurnWhite) {
  for (TSize size : {TSize{1, 1}, TSize{2, 9}, TSize{9, 2}}) {
    TBitmap picture = Noise(size.Width, size.Height, 9);
    EdgeExtract(picture);
    for (std::uint8_t b : PixelBytes(picture)) ASSERT_EQ(b, 255);
  }
}

struct TSmoothingCase {
  const char* Name;
  std::vector<int> Row, Expected;
};

class Smoothing : public testing::TestWithParam<TSmoothingCase> {};

TEST_P(Smoothing, RunsOnAlongTheRow) {
  std::vector<TBgr> pixels;
  for (int v : GetParam().Row) pixels.push_back({v, 255 - v, v / 2});
  TBitmap picture = PictureOf(pixels);
  FastSmoothing(picture);
  for (std::size_t x = 0; x < GetParam().Expected.size(); ++x)
    EXPECT_EQ(PixelAt(picture, int(x)).B, GetParam().Expected[x]) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Smoothing,
    testing::Values(TSmoothingCase{"Step", {0, 100, 100, 100}, {50, 75, 87, 93}},
                    TSmoothingCase{"TwoPixels", {100, 0}, {50, 25}},
                    // One pixel has no partner: it stays.
                    TSmoothingCase{"OnePixel", {201}, {201}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Smoothing, RowsAreIndependent) {
  TBitmap picture = Noise(13, 50, 8);
  TBitmap rowByRow = picture;
  FastSmoothing(picture);
  for (int y = 0; y < rowByRow.Height(); ++y) {
    TBitmap row(13, 1, TPixelFormat::pf24bit);
    std::copy_n(rowByRow.ScanLine(y), 39, row.ScanLine(0));
    FastSmoothing(row);
    EXPECT_TRUE(std::equal(row.ScanLine(0), row.ScanLine(0) + 39, picture.ScanLine(y))) << y;
  }
}

}  // namespace
}  // namespace pxv
