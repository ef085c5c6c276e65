// The mask and pattern filters: each is its own inverse over every kind of
// area (the colour change after three runs), the worked cases, and the mask of
// one colour.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "filter_test_support.h"
#include "filters/mask_filters.h"

namespace pxv {
namespace {

using test::Noise;
using test::PixelAt;
using test::PixelBytes;
using test::TBgr;

struct TInvolution {
  const char* Name;
  std::function<void(TBitmap&, const TRect&)> Run;
  int Times;  // applications that give the picture back
};

const TInvolution kInvolutions[] = {
    {"VerticalGlass", VerticalGlass, 2},
    {"HorizontalGlass", HorizontalGlass, 2},
    {"WinMask", WinMask, 2},
    {"FLMask", FLMask, 2},
    {"ColourChange", ColourChange, 3},
    {"Rainbow1", [](TBitmap& p, const TRect& a) { RainbowMask(p, a, 1); }, 2},
    {"Rainbow8", [](TBitmap& p, const TRect& a) { RainbowMask(p, a, 4); }, 2},
    {"Rainbow32", [](TBitmap& p, const TRect& a) { RainbowMask(p, a, 6); }, 2},
};

struct TArea {
  const char* Name;
  TRect Corners;  // as the mouse gave them, before ordering and clipping
};

const TArea kAreas[] = {
    {"Whole", Rect(0, 0, 203, 77)},
    {"CornersReversed", Rect(150, 60, 13, 5)},
    {"PartlyOutside", Rect(-40, 30, 500, 900)},
    {"NarrowerThanAStrip", Rect(20, 10, 27, 70)},
    {"RightEdgeGroupOutside", Rect(190, 0, 203, 77)},
};

class MaskInvolution : public testing::TestWithParam<std::tuple<TInvolution, TArea>> {};

TEST_P(MaskInvolution, GivesThePictureBackAndTouchesOnlyItsArea) {
  const auto& [op, area] = GetParam();
  const TBitmap original = Noise(203, 77, 5);
  const TRect ordered = OrderedClipped(area.Corners, original.Width(), original.Height());
  TBitmap picture = original;
  op.Run(picture, ordered);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      // The Win mask's last group may reach up to 15 columns past the area.
      if (y < ordered.Top || y >= ordered.Bottom || x < ordered.Left || x >= ordered.Right + 15)
        ASSERT_EQ(PixelAt(picture, x, y), PixelAt(original, x, y)) << x << "," << y;
  for (int i = 1; i < op.Times; ++i) op.Run(picture, ordered);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(original));
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskInvolution, testing::Combine(testing::ValuesIn(kInvolutions), testing::ValuesIn(kAreas)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

TBitmap Columns(int width) {
  TBitmap picture(width, 2, TPixelFormat::pf24bit);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, RGB(std::uint8_t(x), 0, 0));
  return picture;
}

TEST(MaskFilters, VerticalGlassMirrorsWholeStripsOnly) {
  TBitmap picture = Columns(20);
  VerticalGlass(picture, Rect(0, 0, 20, 2));
  const int expected[] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 16, 17, 18, 19};
  for (int x = 0; x < 20; ++x) EXPECT_EQ(PixelAt(picture, x).R, expected[x]) << x;
}

TEST(MaskFilters, WinMaskExchangesColumnsTwelveAndZeroAndLeavesAGroupPastTheEdge) {
  TBitmap picture = Columns(16);
  WinMask(picture, Rect(0, 0, 16, 2));
  EXPECT_EQ(PixelAt(picture, 0).R, 12);
  EXPECT_EQ(PixelAt(picture, 12).R, 0);
  // 20 columns: the second group would need columns 16 to 31.
  TBitmap wider = Columns(20);
  WinMask(wider, Rect(0, 0, 20, 2));
  for (int x = 16; x < 20; ++x) EXPECT_EQ(PixelAt(wider, x).R, x);
}

// Block (c, r) of an area of 8 × 8 blocks filled with its own number.
TBitmap Blocks(int cols, int rows) {
  TBitmap picture(cols * 8, rows * 8, TPixelFormat::pf24bit);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, RGB(std::uint8_t((y / 8) * cols + x / 8 + 1), 0, 0));
  return picture;
}

TEST(MaskFilters, FLMaskOnTwoByTwoBlocksExchangesAndInvertsAll) {
  TBitmap picture = Blocks(2, 2);  // 1 2 / 3 4
  FLMask(picture, Rect(0, 0, 16, 16));
  // Spiral: bottom-left, bottom-right, top-right, top-left.
  EXPECT_EQ(PixelAt(picture, 0, 0).R, 255 - 3);
  EXPECT_EQ(PixelAt(picture, 8, 0).R, 255 - 4);
  EXPECT_EQ(PixelAt(picture, 0, 8).R, 255 - 1);
  EXPECT_EQ(PixelAt(picture, 8, 8).R, 255 - 2);
}

TEST(MaskFilters, FLMaskOnOneRowKeepsTheMiddleBlock) {
  TBitmap picture = Blocks(3, 1);
  FLMask(picture, Rect(0, 0, 24, 8));
  EXPECT_EQ(PixelAt(picture, 0).R, 255 - 3);
  EXPECT_EQ(PixelAt(picture, 8).R, 2);
  EXPECT_EQ(PixelAt(picture, 16).R, 255 - 1);
}

TEST(MaskFilters, FLSpiralListsEveryBlockOnceAndStopsAfterTheLast) {
  for (auto [cols, rows] : {std::pair{1, 3}, {3, 1}, {1, 1}, {2, 5}, {7, 4}, {80, 60}}) {
    const std::vector<TPoint> spiral = FLSpiral(cols, rows);
    ASSERT_EQ(spiral.size(), std::size_t(cols * rows)) << cols << "x" << rows;
    std::set<std::pair<int, int>> seen;
    for (const TPoint& p : spiral) {
      EXPECT_TRUE(p.X >= 1 && p.X <= cols && p.Y >= 1 && p.Y <= rows);
      seen.insert({p.X, p.Y});
    }
    EXPECT_EQ(seen.size(), spiral.size()) << cols << "x" << rows;
  }
  EXPECT_EQ(FLSpiral(1, 3), (std::vector<TPoint>{{1, 3}, {1, 2}, {1, 1}}));
}

TEST(MaskFilters, FLMaskRefusesMoreThanEightyBySixtyBlocksAndChangesNothing) {
  TBitmap picture = Noise(81 * 8, 8, 2);
  const auto before = PixelBytes(picture);
  try {
    FLMask(picture, Rect(0, 0, 81 * 8, 8));
    FAIL();
  } catch (const EFilterAreaTooLarge& e) {
    EXPECT_STREQ(e.what(), "ＦＬマスクは 640 × 480 ドットまでの範囲にしか使えません。");
  }
  EXPECT_EQ(PixelBytes(picture), before);
}

TEST(MaskFilters, RainbowOfDotOneOnBlackPaintsTheBands) {
  TBitmap picture(48, 1, TPixelFormat::pf24bit);
  for (int x = 0; x < 48; ++x) picture.SetPixel(x, 0, clBlack);
  RainbowMask(picture, Rect(0, 0, 48, 1), 1);
  EXPECT_EQ(PixelAt(picture, 0), (TBgr{0, 0, 255}));
  EXPECT_EQ(PixelAt(picture, 16), (TBgr{0, 255, 0}));
  EXPECT_EQ(PixelAt(picture, 32), (TBgr{255, 0, 0}));
  EXPECT_EQ(PixelAt(picture, 12), (TBgr{0, 255, 128}));  // green within 8 of its peak, red 32 × (16 − 12)
}

TEST(MaskFilters, ColourMaskIsOneBitBlackAndWhite) {
  TBitmap picture = Noise(13, 7, 9);
  picture.SetPixel(0, 0, RGB(1, 2, 3));
  picture.SetPixel(12, 6, RGB(1, 2, 3));
  ColourMask(picture);
  ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf1bit);
  ASSERT_EQ(picture.Palette().size(), 2u);
  EXPECT_EQ(picture.Palette()[0].rgbRed, 0);
  EXPECT_EQ(picture.Palette()[1].rgbGreen, 255);
  int white = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) white += picture.GetPixel(x, y) == clWhite;
  EXPECT_EQ(white, 2);
  TBitmap empty;
  ColourMask(empty);
  EXPECT_TRUE(empty.Empty());
}

TEST(MaskFilters, RunnerGivesAPalettePictureItsMaskAndReportsTheFLLimit) {
  test::TRecordingHost host;
  TBitmap picture = Noise(10, 10, 3);
  picture.SetPixelFormat(TPixelFormat::pf8bit);
  ApplyFilter(host, TFilterCode::ColourMask, 0, picture);
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf1bit);
  EXPECT_TRUE(host.status[3].isEmpty());

  TBitmap large = Noise(648, 16, 4);
  const auto before = PixelBytes(large);
  EXPECT_THROW(ApplyFilter(host, TFilterCode::FLMask, 0, large), EFilterAreaTooLarge);
  EXPECT_EQ(PixelBytes(large), before);
}

}  // namespace
}  // namespace pxv
