// The selection's rectangle: corners put in order and clipped to the picture.
#include <gtest/gtest.h>

#include <climits>

#include "platform/geometry.h"

namespace pxv {
namespace {

TEST(OrderedClipped, OrdersCornersAndClipsToThePicture) {
  struct Case {
    TRect Corners;
    TRect Expected;
  } cases[] = {
      {Rect(10, 20, 60, 80), Rect(10, 20, 60, 80)},        // dragged down and right
      {Rect(60, 80, 10, 20), Rect(10, 20, 60, 80)},        // dragged up and left
      {Rect(60, 20, 10, 80), Rect(10, 20, 60, 80)},        // mixed
      {Rect(5, 5, 5, 5), Rect(5, 5, 5, 5)},                // a click: empty
      {Rect(-30, -40, 50, 60), Rect(0, 0, 50, 60)},        // started left of and above the picture
      {Rect(90, 70, 500, 900), Rect(90, 70, 100, 80)},     // ended beyond the far corner
      {Rect(150, 10, 300, 20), Rect(100, 10, 100, 20)},    // wholly right of the picture: empty
      {Rect(-9, -9, -1, -1), Rect(0, 0, 0, 0)},            // wholly before it
      {Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Rect(0, 0, 100, 80)},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderedClipped(c.Corners, 100, 80), c.Expected);
}

TEST(OrderedClipped, AnEmptyPictureGivesAnEmptyRectangle) {
  EXPECT_TRUE(OrderedClipped(Rect(0, 0, 10, 10), 0, 0).IsEmpty());
  EXPECT_EQ(OrderedClipped(Rect(3, 3, 10, 10), -5, 4), Rect(0, 3, 0, 4));
}

}  // namespace
}  // namespace pxv
