// One dab of the blur brush.
#include <gtest/gtest.h>

#include <climits>

#include "filters/blur_brush.h"
#include "support/pictures.h"

namespace pxv {
namespace {

using test::Filled;

TEST(BlurBrush, DividesByTheFullSquareSoTheEdgesDarken) {
  struct Case {
    int X, Y, Radius;
    TColor Expected;
  } cases[] = {
      {0, 0, 1, RGB(113, 113, 113)},  // 4 × 255 div 9
      {5, 5, 1, clWhite},             // the whole square inside
      {9, 0, 1, RGB(113, 113, 113)},  // the far corner
      {0, 5, 1, RGB(170, 170, 170)},  // an edge: 6 × 255 div 9
      {0, 0, 10, RGB(57, 57, 57)},   // 10 × 10 × 255 div 441: the overlap is the whole picture
      {3, 3, 0, clWhite},             // radius 0: the pixel itself
  };
  for (const Case& c : cases) {
    TBitmap picture = Filled(10, 10, TPixelFormat::pf24bit, clWhite);
    EXPECT_TRUE(BlurBrush(picture, c.X, c.Y, c.Radius));
    EXPECT_EQ(picture.GetPixel(c.X, c.Y), c.Expected) << c.X << "," << c.Y << " r " << c.Radius;
    // Only the centre pixel changes.
    EXPECT_EQ(picture.GetPixel(c.X == 0 ? 1 : c.X - 1, c.Y), clWhite);
  }
}

TEST(BlurBrush, AveragesEachChannelOfTheSquare) {
  TBitmap picture = Filled(3, 3, TPixelFormat::pf24bit, clBlack);
  picture.SetPixel(0, 0, RGB(90, 0, 9));
  picture.SetPixel(2, 2, RGB(0, 45, 9));
  BlurBrush(picture, 1, 1, 1);
  EXPECT_EQ(picture.GetPixel(1, 1), RGB(10, 5, 2));
}

TEST(BlurBrush, PaletteAndOtherFormatsBecomeTwentyFourBits) {
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                              TPixelFormat::pf16bit, TPixelFormat::pf32bit}) {
    TBitmap picture = Filled(4, 4, format, clWhite);
    BlurBrush(picture, 0, 0, 1);
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(picture.GetPixel(0, 0), RGB(113, 113, 113));
  }
}

TEST(BlurBrush, ADabOutsideThePictureDoesNothing) {
  for (const TPoint point : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{4, 0}, TPoint{0, 4}, TPoint{INT_MIN, INT_MAX}}) {
    TBitmap picture = Filled(4, 4, TPixelFormat::pf8bit, clWhite);
    EXPECT_FALSE(BlurBrush(picture, point.X, point.Y, 10));
    EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  }
  TBitmap empty;
  EXPECT_FALSE(BlurBrush(empty, 0, 0, 1));
}

TEST(BlurBrush, AHugeRadiusStaysWithinThePicture) {
  TBitmap picture = Filled(2, 2, TPixelFormat::pf24bit, clWhite);
  EXPECT_TRUE(BlurBrush(picture, 1, 1, INT_MAX));
  EXPECT_EQ(picture.GetPixel(1, 1), clBlack);  // 4 × 255 over an enormous square
}

}  // namespace
}  // namespace pxv
