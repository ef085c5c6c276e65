// The clamp, the multiply table and the 32-bit surface TTC.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "filters/filter_arithmetic.h"
#include "filters/true_canvas.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

struct TClampCase {
  const char* name;
  Extended x;
  int expected;
};

class ClampToByteTest : public testing::TestWithParam<TClampCase> {};

TEST_P(ClampToByteTest, GivesTheByte) { EXPECT_EQ(ClampToByte(GetParam().x), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Values, ClampToByteTest,
    testing::Values(TClampCase{"HalfBelowEvenDown", 254.5L, 254}, TClampCase{"HalfAboveOddUp", 253.5L, 254},
                    TClampCase{"HalfNearZeroToEven", 0.5L, 0}, TClampCase{"OneAndAHalf", 1.5L, 2},
                    TClampCase{"Negative", -3, 0}, TClampCase{"Zero", 0, 0},
                    TClampCase{"Above", 300, 255}, TClampCase{"Exactly255", 255, 255},
                    TClampCase{"JustBelow255", 254.9L, 255}, TClampCase{"Tiny", 0.0001L, 0},
                    TClampCase{"NaN", std::numeric_limits<Extended>::quiet_NaN(), 0},
                    TClampCase{"PlusInfinity", std::numeric_limits<Extended>::infinity(), 255},
                    TClampCase{"MinusInfinity", -std::numeric_limits<Extended>::infinity(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MultiplyTable, IsTheFloorOfTheProductOver255) {
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j) {
      ASSERT_EQ(kMultiplyTable[i][j], i * j / 255) << i << " " << j;
      ASSERT_EQ(FloorDiv255(std::uint16_t(i * j)), kMultiplyTable[i][j]) << i << " " << j;
    }
  EXPECT_EQ(kMultiplyTable[255][77], 77);
  EXPECT_EQ(kMultiplyTable[128][128], 64);
}

TEST(TrueCanvas, NewSurfaceIsFourByFourAndZero) {
  TTC surface;
  EXPECT_EQ(surface.Width(), 4);
  EXPECT_EQ(surface.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.Pixel(x, y), 0u);
}

TEST(TrueCanvas, RowsLieBottomUpAndReadsOutsideAreZero) {
  TTC surface;
  surface.SetSize(3, 2);
  surface.SetPixel(0, 0, 0x112233);
  // The top row is the last in memory.
  EXPECT_EQ(surface.Row(0), surface.Row(1) + 3);
  EXPECT_EQ(surface.Pixel(0, 0), 0x112233u);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) EXPECT_EQ(surface.Pixel(x, y), 0u);
  surface.SetPixel(5, 5, 1);  // nothing happens
}

TEST(TrueCanvas, ResizingClearsOnlyWhenTheSizeChanges) {
  TTC surface;
  surface.SetSize(5, 3);
  surface.SetPixel(4, 2, 7);
  surface.SetWidth(5);
  surface.SetHeight(3);
  EXPECT_EQ(surface.Pixel(4, 2), 7u);
  surface.SetHeight(4);
  EXPECT_EQ(surface.Pixel(4, 2), 0u);
}

TEST(TrueCanvas, SurfaceOverTheBudgetIsRefusedAndTheOldOneStays) {
  SetPictureBudgetBytesForTesting(1 << 20);
  TTC surface;
  surface.SetPixel(1, 1, 9);
  EXPECT_THROW(surface.SetSize(1000, 1000), EOutOfMemory);
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(surface.Width(), 4);
  EXPECT_EQ(surface.Pixel(1, 1), 9u);
}

TEST(TrueCanvas, InvertTwiceAndTheMaskingOperations) {
  TTC surface;
  surface.SetPixel(2, 1, 0x00A0B0C0);
  surface.Invert();
  EXPECT_EQ(surface.Pixel(2, 1), 0xFF5F4F3Fu);
  EXPECT_EQ(surface.Pixel(0, 0), 0xFFFFFFFFu);
  surface.Invert();
  EXPECT_EQ(surface.Pixel(2, 1), 0x00A0B0C0u);
  surface.AndAll(0x00F00F0F);
  EXPECT_EQ(surface.Pixel(2, 1), 0x00A00000u);
  surface.OrAll(0x00010203);
  EXPECT_EQ(surface.Pixel(2, 1), 0x00A10203u);
}

struct TBlendCase {
  const char* name;
  int alpha;
  std::uint32_t pixel, colour, expected;
};

class FillBlendTest : public testing::TestWithParam<TBlendCase> {};

TEST_P(FillBlendTest, BlendsEachByte) {
  const TBlendCase& c = GetParam();
  TTC surface;
  surface.SetPixel(1, 2, c.pixel);
  surface.FillBlend(0, 0, c.alpha, c.colour, 4, 4);
  EXPECT_EQ(surface.Pixel(1, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FillBlendTest,
    testing::Values(TBlendCase{"Alpha255KeepsThePixel", 255, 0x00123456, 0x00FFFFFF, 0x00123456},
                    TBlendCase{"Alpha255ClearsTheFourthByte", 255, 0xAB123456, 0x00000000, 0x00123456},
                    TBlendCase{"Alpha0PaintsTheColour", 0, 0x00123456, 0x00808080, 0x00808080},
                    // 128 × 200 / 255 = 100.39 → 100; 127 × 100 / 255 = 49.8 → 49.
                    TBlendCase{"HalfWay", 128, 0x00C8C8C8, 0x00646464, 0x00959595}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrueCanvas, FillBlendIsClippedAndOutsideDoesNothing) {
  TTC surface;
  surface.FillBlend(2, 3, 0, 0x00010203, 10, 10);
  EXPECT_EQ(surface.Pixel(2, 3), 0x00010203u);
  EXPECT_EQ(surface.Pixel(3, 3), 0x00010203u);
  EXPECT_EQ(surface.Pixel(1, 3), 0u);
  EXPECT_EQ(surface.Pixel(2, 2), 0u);
  TTC untouched;
  untouched.FillBlend(4, 0, 0, 0x00FFFFFF, 4, 4);
  untouched.FillBlend(-10, -10, 0, 0x00FFFFFF, 5, 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(untouched.Pixel(x, y), 0u);
}

}  // namespace
}  // namespace pxv
