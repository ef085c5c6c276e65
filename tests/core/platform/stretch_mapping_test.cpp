// The fitted view's mapping, checked against the pixels the averaging stretch
// makes: a view pixel must stand for the picture pixel it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/stretch.h"

namespace pxv {
namespace {

struct AxisCase {
  int Picture, View;
};

// Enlarged, the same, shrunk a little and a lot, and the smallest sizes;
// 400 over 576 and 300 over 432 are a 400 x 300 picture fitted 576 x 432.
const AxisCase kAxes[] = {{400, 576}, {300, 432}, {40, 57}, {3, 7},   {2, 9},    {10, 11}, {5, 64}, {9, 9},
                          {1, 5},     {57, 40},   {100, 33}, {11, 10}, {7, 3},   {1000, 10}, {5, 1}, {2, 2}};

// One row of `size` pixels: white left of `edge`, black from it on, stretched
// over `view` pixels. Each view pixel's grey is the share of its area that
// lies left of the edge.
std::vector<int> ShareLeftOf(int edge, int size, int view) {
  TBitmap row(size, 1, TPixelFormat::pf24bit);
  for (int x = 0; x < size; ++x) row.SetPixel(x, 0, x < edge ? clWhite : clBlack);
  TBitmap shown(view, 1, TPixelFormat::pf24bit);
  StretchHalftone(row, Rect(0, 0, size, 1), shown, Rect(0, 0, view, 1));
  std::vector<int> grey(static_cast<std::size_t>(view));
  for (int v = 0; v < view; ++v) grey[std::size_t(v)] = GetRValue(shown.GetPixel(v, 0));
  return grey;
}

// Every view pixel but the first and last stands for the picture pixel that
// holds the centre of its area: at most half of the area lies before that
// pixel and at most half after it (up to the rounding of the averages).
TEST(StretchMapping, EachViewPixelStandsForThePixelUnderItsCentre) {
  for (const AxisCase c : kAxes) {
    std::vector<std::vector<int>> left;
    for (int edge = 0; edge <= c.Picture; ++edge) left.push_back(ShareLeftOf(edge, c.Picture, c.View));
    for (int v = 1; v < c.View - 1; ++v) {
      const int m = HalftoneSourcePixel(v, c.View, c.Picture);
      ASSERT_GE(m, 0) << c.Picture << " over " << c.View << " at " << v;
      ASSERT_LT(m, c.Picture) << c.Picture << " over " << c.View << " at " << v;
      EXPECT_LE(left[std::size_t(m)][std::size_t(v)], 128) << c.Picture << " over " << c.View << " at " << v;
      EXPECT_GE(left[std::size_t(m + 1)][std::size_t(v)], 127) << c.Picture << " over " << c.View << " at " << v;
    }
  }
}

TEST(StretchMapping, EdgesStandForThePicturesEdgesAndBeyondMapsBeyond) {
  for (const AxisCase c : kAxes) {
    EXPECT_EQ(HalftoneSourcePixel(c.View - 1, c.View, c.Picture), c.Picture - 1) << c.Picture << " over " << c.View;
    if (c.View > 1) EXPECT_EQ(HalftoneSourcePixel(0, c.View, c.Picture), 0) << c.Picture << " over " << c.View;
    EXPECT_LT(HalftoneSourcePixel(-1, c.View, c.Picture), 0) << c.Picture << " over " << c.View;
    EXPECT_GE(HalftoneSourcePixel(c.View, c.View, c.Picture), c.Picture) << c.Picture << " over " << c.View;
  }
}

// Where the straight line through the first and last pixels was one pixel off.
TEST(StretchMapping, AFittedPictureOf400By300ShownAt576By432) {
  const std::pair<int, int> xs[] = {{144, 100}, {301, 209}, {500, 347}, {575, 399}};
  for (const auto [view, picture] : xs) EXPECT_EQ(HalftoneSourcePixel(view, 576, 400), picture) << view;
  const std::pair<int, int> ys[] = {{144, 100}, {301, 209}, {431, 299}};
  for (const auto [view, picture] : ys) EXPECT_EQ(HalftoneSourcePixel(view, 432, 300), picture) << view;
}

// A picture whose every pixel has its own colour, enlarged: every view pixel
// that shows one picture pixel's colour unmixed stands for that pixel.
TEST(StretchMapping, EnlargedEveryPixelShownUnmixedIsThePixelItStandsFor) {
  struct Case {
    int Width, Height, ViewWidth, ViewHeight;
  } cases[] = {{40, 30, 57, 43}, {3, 2, 7, 9}, {10, 11, 11, 12}, {5, 4, 64, 19}, {9, 9, 9, 9}, {1, 1, 5, 3}};
  constexpr int kStep = 4;  // sizes up to 63: red and green each count one axis
  for (const Case c : cases) {
    TBitmap picture(c.Width, c.Height, TPixelFormat::pf24bit);
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) picture.SetPixel(x, y, RGB(std::uint8_t(kStep * x), std::uint8_t(kStep * y), 77));
    TBitmap shown(c.ViewWidth, c.ViewHeight, TPixelFormat::pf24bit);
    StretchHalftone(picture, Rect(0, 0, c.Width, c.Height), shown, Rect(0, 0, c.ViewWidth, c.ViewHeight));
    int unmixed = 0;
    for (int v = 0; v < c.ViewHeight; ++v)
      for (int u = 0; u < c.ViewWidth; ++u) {
        const TColor colour = shown.GetPixel(u, v);
        const int red = GetRValue(colour), green = GetGValue(colour);
        if (red % kStep != 0 || green % kStep != 0) continue;
        ++unmixed;
        ASSERT_EQ(HalftoneSourcePixel(u, c.ViewWidth, c.Width), red / kStep) << c.Width << " at " << u << "," << v;
        ASSERT_EQ(HalftoneSourcePixel(v, c.ViewHeight, c.Height), green / kStep) << c.Height << " at " << u << "," << v;
      }
    EXPECT_GT(unmixed, 0) << c.Width << " x " << c.Height;  // the check saw pixels
  }
}

// The inverse names the first view pixel that stands for the edge's pixel or
// a later one, so an outline drawn back encloses exactly the view pixels the
// tools take for the rectangle's pixels.
TEST(StretchMapping, DestEdgeIsTheFirstViewPixelAtOrAfterThePictureEdge) {
  for (const AxisCase c : kAxes) {
    for (int edge = -3; edge <= c.Picture + 3; ++edge) {
      int first = -4 * c.View - 8;
      while (HalftoneSourcePixel(first, c.View, c.Picture) < edge) ++first;
      ASSERT_EQ(HalftoneDestEdge(edge, c.Picture, c.View), first) << c.Picture << " over " << c.View << " edge " << edge;
    }
  }
}

}  // namespace
}  // namespace pxv
