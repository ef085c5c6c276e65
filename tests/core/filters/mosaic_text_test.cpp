// The mosaic's text shapes: each text's pixels are drawn once and painted into
// every cell, which must give exactly what the canvas writes cell by cell.
#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "filters/mosaic.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

TBitmap CanvasTexts(const TBitmap& source, const TMosaicSettings& s, std::mt19937 random) {
  TBitmap preview = source;
  TCanvas canvas(preview);
  canvas.Font.Bold = true;
  canvas.Font.SetSize((s.CellWidth + s.CellHeight) / 2);
  canvas.Brush.Style = TBrushStyle::bsClear;
  std::uniform_int_distribution<int> number(0, 999);
  for (int a = 0; a < source.Width() / s.CellWidth; ++a)
    for (int c = 0; c < source.Height() / s.CellHeight; ++c) {
      const int x = a * s.CellWidth, y = c * s.CellHeight;
      canvas.Font.Color = source.GetPixel(x, y);
      canvas.TextOut(x, y, s.Shape == TMosaicShape::RandomNumber ? std::to_string(number(random)) : "いろ");
    }
  return preview;
}

class MosaicText : public testing::TestWithParam<TMosaicSettings> {};

TEST_P(MosaicText, IsWhatTheCanvasWritesCellByCell) {
  const TBitmap source = test::Noise(97, 61, 8);
  TBitmap preview = source;
  TMosaicState state;
  state.Random.seed(42);
  const std::mt19937 same(42);
  MosaicPass(preview, source, GetParam(), state);
  EXPECT_EQ(test::PixelBytes(preview), test::PixelBytes(CanvasTexts(source, GetParam(), same)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MosaicText,
                         testing::Values(TMosaicSettings{16, 16, TMosaicShape::RandomJapanese},
                                         TMosaicSettings{16, 16, TMosaicShape::RandomNumber},
                                         TMosaicSettings{5, 9, TMosaicShape::RandomNumber},
                                         TMosaicSettings{30, 12, TMosaicShape::RandomJapanese}));

TEST(MosaicRandom, TheSameSeedGivesTheSamePicture) {
  const TBitmap source = test::Noise(64, 64, 9);
  TBitmap first = source, second = source;
  TMosaicState a, b;
  a.Random.seed(7);
  b.Random.seed(7);
  MosaicPass(first, source, {8, 8, TMosaicShape::RandomNumber}, a);
  MosaicPass(second, source, {8, 8, TMosaicShape::RandomNumber}, b);
  EXPECT_EQ(test::PixelBytes(first), test::PixelBytes(second));
}

}  // namespace
}  // namespace pxv
