#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include "platform/halftone_palette.h"

namespace pxv {
namespace {

TEST(RowBytes, PadsEveryFormatToFourBytes) {
  EXPECT_EQ(RowBytesFor(1, 1), 4u);
  EXPECT_EQ(RowBytesFor(33, 1), 8u);
  EXPECT_EQ(RowBytesFor(9, 4), 8u);
  EXPECT_EQ(RowBytesFor(3, 24), 12u);
  EXPECT_EQ(RowBytesFor(3, 15), 8u);
  EXPECT_EQ(RowBytesFor(0, 24), 0u);
}

TEST(HalftonePalette, HoldsCubeStandardColoursAndGreys) {
  const auto& p = HalftonePalette();
  EXPECT_EQ(ColorOf(p[0]), clBlack);
  EXPECT_EQ(ColorOf(p[15]), clWhite);
  EXPECT_EQ(ColorOf(p[16 + 5 * 36]), RGB(255, 0, 0));
  EXPECT_EQ(ColorOf(p[255]), RGB(240, 240, 240));
  EXPECT_EQ(NearestPaletteIndex(p, 255, 255, 255), 15);
  EXPECT_EQ(NearestPaletteIndex(p, 128, 0, 0), 1);
}

}  // namespace
}  // namespace pxv
