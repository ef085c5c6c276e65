// The mosaic's drawing passes: what each shape paints, the fast roads of the
// square and the texts against the canvas drawing them cell by cell, the state
// that lasts between passes, and the progress.
#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "filters/mosaic.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

using test::Noise;
using test::PixelBytes;

// The pass as the canvas draws it, one call per cell.
TBitmap CanvasMosaic(const TBitmap& source, const TMosaicSettings& s, int penWidth, std::mt19937 random) {
  TBitmap preview = source;
  TCanvas canvas(preview);
  canvas.Font.Bold = true;
  canvas.Font.SetSize((s.CellWidth + s.CellHeight) / 2);
  canvas.Pen.Width = penWidth;
  std::uniform_int_distribution<int> number(0, 999);
  for (int a = 0; a < source.Width() / s.CellWidth; ++a)
    for (int c = 0; c < source.Height() / s.CellHeight; ++c) {
      const int x = a * s.CellWidth, y = c * s.CellHeight;
      const TColor colour = source.GetPixel(x, y);
      canvas.Pen.Color = canvas.Brush.Color = canvas.Font.Color = colour;
      canvas.Brush.Style = TBrushStyle::bsSolid;
      if (s.Shape == TMosaicShape::Square) canvas.Rectangle(x, y, x + s.CellWidth, y + s.CellHeight);
      if (s.Shape == TMosaicShape::RandomNumber || s.Shape == TMosaicShape::RandomJapanese) {
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(x, y, s.Shape == TMosaicShape::RandomNumber ? std::to_string(number(random)) : "いろ");
      }
    }
  return preview;
}

TEST(Mosaic, SquaresCoverWholeCellsAndLeaveTheRest) {
  const TBitmap source = Noise(40, 40, 3);
  TBitmap preview = source;
  TMosaicState state;
  MosaicPass(preview, source, {16, 16, TMosaicShape::Square}, state);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const TColor expected = x < 32 && y < 32 ? source.GetPixel(x / 16 * 16, y / 16 * 16) : source.GetPixel(x, y);
      ASSERT_EQ(preview.GetPixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(PixelBytes(preview), PixelBytes(CanvasMosaic(source, {16, 16, TMosaicShape::Square}, 1, {})));
}

TEST(Mosaic, OnePixelSquaresInAFreshDialogChangeNothing) {
  const TBitmap source = Noise(33, 17, 4);
  TBitmap preview = source;
  TMosaicState state;
  MosaicPass(preview, source, {1, 1, TMosaicShape::Square}, state);
  EXPECT_EQ(PixelBytes(preview), PixelBytes(source));
}

TEST(Mosaic, ALineLeavesItsPenWidthForTheSquaresOfTheNextPass) {
  const TBitmap source = Noise(64, 48, 5);
  TBitmap preview = source;
  TMosaicState state;
  MosaicPass(preview, source, {8, 8, TMosaicShape::Line}, state);
  EXPECT_EQ(state.PenWidth, 8);
  TBitmap expected = preview;
  MosaicPass(preview, source, {16, 16, TMosaicShape::Square}, state);
  TCanvas canvas(expected);
  canvas.Pen.Width = 8;
  for (int a = 0; a < 4; ++a)
    for (int c = 0; c < 3; ++c) {
      canvas.Pen.Color = canvas.Brush.Color = source.GetPixel(a * 16, c * 16);
      canvas.Rectangle(a * 16, c * 16, a * 16 + 16, c * 16 + 16);
    }
  EXPECT_EQ(PixelBytes(preview), PixelBytes(expected));
  MosaicPass(preview, source, {8, 4, TMosaicShape::ThinLine}, state);
  EXPECT_EQ(state.PenWidth, 3);
}

TEST(Mosaic, PictureSmallerThanOneCellDrawsNothing) {
  const TBitmap source = Noise(15, 40, 6);
  TBitmap preview = source;
  TMosaicState state;
  int progress = 0;
  MosaicPass(preview, source, {16, 16, TMosaicShape::Circle}, state, [&](int) { ++progress; });
  EXPECT_EQ(PixelBytes(preview), PixelBytes(source));
  EXPECT_EQ(progress, 0);
}

TEST(Mosaic, ProgressNeverDividesByZero) {
  EXPECT_EQ(MosaicProgress(0, 1), 100);
  EXPECT_EQ(MosaicProgress(0, 3), 0);
  EXPECT_EQ(MosaicProgress(1, 3), 50);
  EXPECT_EQ(MosaicProgress(2, 3), 100);
  EXPECT_EQ(MosaicProgress(1, 4), 33);
}

}  // namespace
}  // namespace pxv
