#include "platform/stretch.h"

#include <gtest/gtest.h>

#include <cstring>

#include "format_cases.h"
#include "platform/halftone_palette.h"
#include "platform/parallel.h"
#include "support/pictures.h"

namespace pxv {
namespace {

using test::Noise;
using test::PixelBytes;

// A picture whose pixel (x, y) is colour(x, y).
template <class F>
TBitmap Picture(int w, int h, TPixelFormat format, F colour) {
  TBitmap b(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, colour(x, y));
  return b;
}

TColor Grey(int v) { return RGB(std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)); }

TColor Checker(int x, int y) { return (x + y) % 2 ? clWhite : clBlack; }

class StretchEveryFormat : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(StretchEveryFormat, NearestRepeatsEachPixelWhenEnlarging) {
  const std::vector<TColor> colours = ColoursHeldBy(GetParam());
  auto colourAt = [&](int x, int y) { return colours[std::size_t(x + 2 * y) % colours.size()]; };
  const TBitmap source = Picture(3, 2, GetParam(), colourAt);
  TBitmap dest(6, 4, GetParam());
  StretchNearest(source, Rect(0, 0, 3, 2), dest, Rect(0, 0, 6, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(dest.GetPixel(x, y), colourAt(x / 2, y / 2)) << x << "," << y;
}

TEST_P(StretchEveryFormat, CopyFromEveryFormatKeepsBlackAndWhite) {
  for (TPixelFormat sourceFormat : AllPixelFormats()) {
    const TBitmap source = Picture(9, 3, sourceFormat, Checker);
    TBitmap dest(9, 3, GetParam());
    StretchNearest(source, Rect(0, 0, 9, 3), dest, Rect(0, 0, 9, 3));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 9; ++x)
        ASSERT_EQ(dest.GetPixel(x, y), Checker(x, y)) << FormatName(sourceFormat) << " " << x << "," << y;
  }
}

TEST_P(StretchEveryFormat, HalftoneOfAFlatAreaKeepsItsColour) {
  const TColor colour = ColoursHeldBy(GetParam()).front();
  const TBitmap source = Picture(7, 5, GetParam(), [&](int, int) { return colour; });
  for (const TRect target : {Rect(0, 0, 3, 2), Rect(0, 0, 11, 13), Rect(0, 0, 1, 1)}) {
    TBitmap dest(target.Right, target.Bottom, GetParam());
    StretchHalftone(source, Rect(0, 0, 7, 5), dest, target);
    for (int y = 0; y < target.Bottom; ++y)
      for (int x = 0; x < target.Right; ++x) ASSERT_EQ(dest.GetPixel(x, y), colour);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, StretchEveryFormat, ::testing::ValuesIn(AllPixelFormats()),
                         FormatParamName);

TEST(Stretch, NearestShrinkTakesThePixelUnderEachCentre) {
  const TBitmap source = Picture(4, 1, TPixelFormat::pf24bit, [](int x, int) { return Grey(10 * x); });
  TBitmap dest(2, 1, TPixelFormat::pf24bit);
  StretchNearest(source, Rect(0, 0, 4, 1), dest, Rect(0, 0, 2, 1));
  EXPECT_EQ(dest.GetPixel(0, 0), Grey(10));
  EXPECT_EQ(dest.GetPixel(1, 0), Grey(30));
}

TEST(Stretch, HalftoneAveragesWhereNearestPicks) {
  const TBitmap source = Picture(8, 8, TPixelFormat::pf24bit, Checker);
  TBitmap nearest(4, 4, TPixelFormat::pf24bit), halftone(4, 4, TPixelFormat::pf24bit);
  StretchNearest(source, Rect(0, 0, 8, 8), nearest, Rect(0, 0, 4, 4));
  StretchHalftone(source, Rect(0, 0, 8, 8), halftone, Rect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const TColor n = nearest.GetPixel(x, y);
      EXPECT_TRUE(n == clBlack || n == clWhite);
      EXPECT_EQ(halftone.GetPixel(x, y), Grey(128));
    }
}

TEST(Stretch, HalftoneWeighsPartlyCoveredPixels) {
  for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit, TPixelFormat::pfDevice}) {
    const TBitmap source = Picture(3, 1, format, [](int x, int) { return Grey(90 * x); });
    TBitmap dest(2, 1, TPixelFormat::pf24bit);
    StretchHalftone(source, Rect(0, 0, 3, 1), dest, Rect(0, 0, 2, 1));
    EXPECT_EQ(dest.GetPixel(0, 0), Grey(30)) << FormatName(format);   // 2/3 of 0, 1/3 of 90
    EXPECT_EQ(dest.GetPixel(1, 0), Grey(150)) << FormatName(format);  // 1/3 of 90, 2/3 of 180
  }
}

TEST(Stretch, HalftoneOfAVeryLargeShrinkStillAverages) {
  // 40000 source pixels per target pixel: far more than the weights' fraction bits.
  const TBitmap source = Picture(40000, 1, TPixelFormat::pf8bit, [](int x, int) { return Grey(x % 2 ? 255 : 0); });
  TBitmap dest(1, 1, TPixelFormat::pf24bit);
  StretchHalftone(source, Rect(0, 0, 40000, 1), dest, Rect(0, 0, 1, 1));
  EXPECT_NEAR(GetRValue(dest.GetPixel(0, 0)), 128, 1);
  const TBitmap ramp = Picture(1000, 1, TPixelFormat::pf24bit, [](int x, int) { return Grey(x * 255 / 999); });
  StretchHalftone(ramp, Rect(0, 0, 1000, 1), dest, Rect(0, 0, 1, 1));
  EXPECT_NEAR(GetRValue(dest.GetPixel(0, 0)), 127, 1);
}

TEST(Stretch, HalftoneEnlargingBlendsOnlyAtPixelBorders) {
  const TBitmap source = Picture(2, 1, TPixelFormat::pf24bit, [](int x, int) { return Grey(200 * x); });
  TBitmap dest(3, 1, TPixelFormat::pf24bit);
  StretchHalftone(source, Rect(0, 0, 2, 1), dest, Rect(0, 0, 3, 1));
  EXPECT_EQ(dest.GetPixel(0, 0), Grey(0));
  EXPECT_EQ(dest.GetPixel(1, 0), Grey(100));
  EXPECT_EQ(dest.GetPixel(2, 0), Grey(200));
}

struct MirrorCase {
  const char* name;
  TRect sourceRect;
  TRect destRect;
  bool halftone;
};

class Mirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirror, ReversedRectangleMirrorsTheAxis) {
  const TBitmap source = Picture(5, 3, TPixelFormat::pf24bit, [](int x, int y) { return RGB(std::uint8_t(40 * x), std::uint8_t(60 * y), 7); });
  TBitmap dest(5, 3, TPixelFormat::pf24bit);
  const MirrorCase& c = GetParam();
  (c.halftone ? StretchHalftone : StretchNearest)(source, c.sourceRect, dest, c.destRect);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      ASSERT_EQ(dest.GetPixel(x, y), source.GetPixel(4 - x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, Mirror,
    ::testing::Values(MirrorCase{"ReversedDestination", Rect(0, 0, 5, 3), Rect(4, 0, -1, 3), false},
                      MirrorCase{"ReversedSource", Rect(4, 0, -1, 3), Rect(0, 0, 5, 3), false},
                      MirrorCase{"ReversedDestinationHalftone", Rect(0, 0, 5, 3), Rect(4, 0, -1, 3), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stretch, VerticalMirrorWithHalftoneShrink) {
  const TBitmap source = Picture(1, 4, TPixelFormat::pf24bit, [](int, int y) { return Grey(y < 2 ? 0 : 200); });
  TBitmap dest(1, 2, TPixelFormat::pf24bit);
  StretchHalftone(source, Rect(0, 0, 1, 4), dest, Rect(0, 1, 1, -1));
  EXPECT_EQ(dest.GetPixel(0, 0), Grey(200));
  EXPECT_EQ(dest.GetPixel(0, 1), Grey(0));
}

TEST(Stretch, PixelsOutsideEitherPictureAreLeftAlone) {
  const TBitmap source = Picture(4, 4, TPixelFormat::pf24bit, [](int, int) { return clBlack; });
  TBitmap dest = Picture(6, 6, TPixelFormat::pf24bit, [](int, int) { return clWhite; });
  // The source rectangle reaches 2 pixels past the source's right and bottom.
  StretchNearest(source, Rect(2, 2, 6, 6), dest, Rect(-1, -1, 3, 3));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(dest.GetPixel(x, y), x < 1 && y < 1 ? clBlack : clWhite) << x << "," << y;
}

TEST(Stretch, EmptyRectanglesDrawNothing) {
  const TBitmap source = Picture(2, 2, TPixelFormat::pf24bit, [](int, int) { return clBlack; });
  TBitmap dest = Picture(2, 2, TPixelFormat::pf24bit, [](int, int) { return clWhite; });
  StretchNearest(source, Rect(0, 0, 0, 2), dest, Rect(0, 0, 2, 2));
  StretchHalftone(source, Rect(0, 0, 2, 2), dest, Rect(1, 0, 1, 2));
  StretchHalftone(TBitmap(), Rect(0, 0, 2, 2), dest, Rect(0, 0, 2, 2));
  EXPECT_EQ(dest.GetPixel(0, 0), clWhite);
}

TEST(Stretch, FarAwayRectanglesDoNotOverflow) {
  const TBitmap source = Picture(2, 2, TPixelFormat::pf24bit, [](int, int) { return clBlack; });
  TBitmap dest = Picture(2, 2, TPixelFormat::pf24bit, [](int, int) { return clWhite; });
  const int far = std::numeric_limits<int>::max();
  StretchHalftone(source, Rect(-far, -far, far, far), dest, Rect(0, 0, 2, 2));
  StretchNearest(source, Rect(0, 0, 2, 2), dest, Rect(far - 1, 0, -far, 2));
  EXPECT_EQ(dest.GetPixel(1, 1), clBlack);
}

TEST(Stretch, OntoPaletteTakesTheNearestEntries) {
  const TBitmap source = Picture(16, 16, TPixelFormat::pf24bit, [](int x, int y) {
    return RGB(std::uint8_t(16 * x + 3), std::uint8_t(16 * y + 5), std::uint8_t(7 * (x + y)));
  });
  for (const bool halftone : {false, true}) {
    TBitmap dest(8, 8, TPixelFormat::pf8bit);
    (halftone ? StretchHalftone : StretchNearest)(source, Rect(0, 0, 16, 16), dest, Rect(0, 0, 8, 8));
    TBitmap expected(8, 8, TPixelFormat::pf24bit);
    (halftone ? StretchHalftone : StretchNearest)(source, Rect(0, 0, 16, 16), expected, Rect(0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const TColor c = expected.GetPixel(x, y);
        ASSERT_EQ(dest.GetIndex(x, y),
                  std::uint32_t(NearestPaletteIndex(HalftonePalette(), GetRValue(c), GetGValue(c), GetBValue(c))));
      }
  }
}

TEST(Stretch, SamePaletteCopiesIndicesEvenOfDuplicateEntries) {
  const std::vector<TRGBQuad> palette = {QuadOf(clBlack), QuadOf(clWhite), QuadOf(clBlack)};
  TBitmap source(3, 1, TPixelFormat::pf4bit), dest(6, 1, TPixelFormat::pf8bit);
  source.SetPalette(palette);
  dest.SetPalette(palette);
  for (int x = 0; x < 3; ++x) source.SetIndex(x, 0, std::uint32_t(2 - x));
  StretchNearest(source, Rect(0, 0, 3, 1), dest, Rect(0, 0, 6, 1));
  EXPECT_EQ(dest.GetIndex(0, 0), 2u);
  EXPECT_EQ(dest.GetIndex(3, 0), 1u);
  EXPECT_EQ(dest.GetIndex(5, 0), 0u);
}

TEST(Stretch, CopyWithinOnePictureReadsBeforeItWrites) {
  TBitmap b = Picture(6, 6, TPixelFormat::pf8bit, [](int x, int y) { return Grey(x + y < 5 ? 0 : 255); });
  const TBitmap original(b);
  StretchNearest(b, Rect(2, 2, 6, 6), b, Rect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(b.GetPixel(x, y), original.GetPixel(x + 2, y + 2));
}

TEST(Stretch, HalftoneOnOneThreadAndOnManyGivesThePixelsOfOnePass) {
  const TBitmap source = Noise(997, 613);
  TBitmap one(301, 187, TPixelFormat::pfDevice), many(301, 187, TPixelFormat::pfDevice);
  const std::size_t threads = PoolThreads();
  SetPoolThreads(1);
  StretchHalftone(source, Rect(0, 0, 997, 613), one, Rect(0, 0, 301, 187));
  SetPoolThreads(8);
  StretchHalftone(source, Rect(0, 0, 997, 613), many, Rect(0, 0, 301, 187));
  SetPoolThreads(threads);
  EXPECT_EQ(PixelBytes(one), PixelBytes(many));
}

TEST(Stretch, ClippedHalftoneComputesOnlyTheClipWithTheWholeStretchsValues) {
  const TBitmap source = Noise(640, 480);
  struct Case {
    TRect Dest, Clip;
  } cases[] = {
      {Rect(0, 0, 210, 157), Rect(40, 30, 61, 52)},   // shrinking
      {Rect(0, 0, 900, 700), Rect(500, 10, 530, 45)},  // enlarging
      {Rect(0, 0, 210, 157), Rect(-5, -5, 3, 400)},    // clip beyond the destination
      {Rect(0, 0, 210, 157), Rect(20, 20, 20, 90)},    // empty clip
  };
  for (const Case& c : cases) {
    TBitmap whole(c.Dest.Width(), c.Dest.Height(), TPixelFormat::pfDevice);
    StretchHalftone(source, Rect(0, 0, 640, 480), whole, c.Dest);
    TBitmap clipped(c.Dest.Width(), c.Dest.Height(), TPixelFormat::pfDevice);
    StretchHalftoneClipped(source, Rect(0, 0, 640, 480), clipped, c.Dest, c.Clip);
    const TRect inside = OrderedClipped(c.Clip, whole.Width(), whole.Height());
    for (int y = 0; y < whole.Height(); ++y)
      for (int x = 0; x < whole.Width(); ++x) {
        const bool in = x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom;
        ASSERT_EQ(clipped.GetPixel(x, y), in ? whole.GetPixel(x, y) : clBlack) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace pxv
