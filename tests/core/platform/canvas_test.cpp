#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <set>

#include "format_cases.h"
#include "platform/exceptions.h"
#include "platform/halftone_palette.h"
#include "support/pictures.h"

namespace pxv {
namespace {

TBitmap White(int w, int h, TPixelFormat format) { return test::Filled(w, h, format, clWhite); }

// The set of pixels whose colour is not white.
std::set<std::pair<int, int>> Marked(const TBitmap& b) {
  std::set<std::pair<int, int>> marked;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != clWhite) marked.insert({x, y});
  return marked;
}

class CanvasEveryFormat : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(CanvasEveryFormat, OnePixelLineLeavesOutItsEndPoint) {
  TBitmap b = White(8, 4, GetParam());
  TCanvas& c = b.Canvas();
  c.MoveTo(1, 1);
  c.LineTo(5, 1);
  EXPECT_EQ(c.PenPos(), (TPoint{5, 1}));
  c.LineTo(5, 3);
  EXPECT_EQ(Marked(b), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}}));
  EXPECT_EQ(b.GetPixel(2, 1), clBlack);
}

TEST_P(CanvasEveryFormat, RectangleFramesWithPenAndFillsWithBrush) {
  TBitmap b = White(8, 8, GetParam());
  TCanvas& c = b.Canvas();
  c.Brush.Color = clBlack;
  c.Pen.Color = clBlack;
  c.Rectangle(6, 5, 1, 1);  // corners in any order
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(b.GetPixel(x, y), x >= 1 && x < 6 && y >= 1 && y < 5 ? clBlack : clWhite) << x << "," << y;
}

TEST_P(CanvasEveryFormat, ClearBrushLeavesTheInside) {
  TBitmap b = White(8, 8, GetParam());
  TCanvas& c = b.Canvas();
  c.Brush.Style = TBrushStyle::bsClear;
  c.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(b.GetPixel(1, 1), clBlack);
  EXPECT_EQ(b.GetPixel(5, 4), clBlack);
  EXPECT_EQ(b.GetPixel(3, 3), clWhite);
  EXPECT_EQ(b.GetPixel(6, 5), clWhite);
  EXPECT_EQ(Marked(b).size(), 14u);
}

TEST_P(CanvasEveryFormat, EllipseStaysInsideItsRectangleAndIsSymmetric) {
  TBitmap b = White(20, 14, GetParam());
  TCanvas& c = b.Canvas();
  c.Brush.Color = clBlack;
  c.Ellipse(2, 2, 17, 11);
  const auto marked = Marked(b);
  EXPECT_TRUE(marked.count({9, 6}));  // centre
  EXPECT_FALSE(marked.count({2, 2}));  // corners of the box stay
  EXPECT_FALSE(marked.count({16, 10}));
  EXPECT_TRUE(marked.count({2, 6}));  // touches every side
  EXPECT_TRUE(marked.count({16, 6}));
  EXPECT_TRUE(marked.count({9, 2}));
  EXPECT_TRUE(marked.count({9, 10}));
  for (const auto& [x, y] : marked) {
    EXPECT_TRUE(x >= 2 && x < 17 && y >= 2 && y < 11) << x << "," << y;
    EXPECT_TRUE(marked.count({18 - x, y})) << x << "," << y;
    EXPECT_TRUE(marked.count({x, 12 - y})) << x << "," << y;
  }
}

TEST_P(CanvasEveryFormat, WidePenHasRoundEndsOverItsEndPoints) {
  TBitmap b = White(20, 12, GetParam());
  TCanvas& c = b.Canvas();
  c.Pen.Width = 5;
  c.MoveTo(5, 6);
  c.LineTo(14, 6);
  const auto marked = Marked(b);
  EXPECT_TRUE(marked.count({14, 6}));
  EXPECT_TRUE(marked.count({16, 6}));
  EXPECT_TRUE(marked.count({3, 6}));
  EXPECT_TRUE(marked.count({9, 4}));
  EXPECT_TRUE(marked.count({9, 8}));
  EXPECT_FALSE(marked.count({9, 3}));
  EXPECT_FALSE(marked.count({3, 4}));  // rounded, not square
}

TEST_P(CanvasEveryFormat, PolygonFillsAndOutlinesThroughItsCorners) {
  TBitmap b = White(12, 8, GetParam());
  TCanvas& c = b.Canvas();
  c.Brush.Color = clBlack;
  c.MoveTo(11, 0);
  const TPoint triangle[] = {{5, 1}, {2, 4}, {8, 4}};  // the colour bar's pointer
  c.Polygon(triangle);
  EXPECT_EQ(c.PenPos(), (TPoint{11, 0}));
  const auto marked = Marked(b);
  for (const TPoint& p : triangle) EXPECT_TRUE(marked.count({p.X, p.Y}));
  for (int x = 2; x <= 8; ++x) EXPECT_TRUE(marked.count({x, 4})) << x;
  EXPECT_TRUE(marked.count({5, 3}));
  EXPECT_FALSE(marked.count({2, 2}));
  EXPECT_FALSE(marked.count({5, 0}));
  for (const auto& [x, y] : marked) EXPECT_TRUE(marked.count({10 - x, y})) << x << "," << y;
}

TEST_P(CanvasEveryFormat, FrameRectUsesTheBrushColour) {
  TBitmap b = White(6, 6, GetParam());
  TCanvas& c = b.Canvas();
  c.Pen.Color = clWhite;
  c.Brush.Color = clBlack;
  c.FrameRect(Rect(1, 1, 5, 5));
  EXPECT_EQ(b.GetPixel(1, 1), clBlack);
  EXPECT_EQ(b.GetPixel(4, 4), clBlack);
  EXPECT_EQ(b.GetPixel(2, 2), clWhite);
  EXPECT_EQ(c.Pen.Color, clWhite);
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsSolid);
}

TEST_P(CanvasEveryFormat, ShapesOutsideThePictureAreClipped) {
  TBitmap b = White(4, 4, GetParam());
  TCanvas& c = b.Canvas();
  c.Brush.Color = clBlack;
  c.Rectangle(-10, -10, 2, 2);
  c.Ellipse(3, 3, 30, 30);
  c.Pen.Width = 3;
  c.MoveTo(-100, 102);
  c.LineTo(102, -100);
  EXPECT_EQ(b.GetPixel(0, 0), clBlack);
  EXPECT_EQ(b.GetPixel(1, 1), clBlack);  // on the wide line
  EXPECT_EQ(b.GetPixel(3, 3), clWhite);
}

TEST_P(CanvasEveryFormat, DrawUsesTheStretchMode) {
  TBitmap source(2, 2, TPixelFormat::pf24bit);
  source.SetPixel(0, 0, clWhite);
  source.SetPixel(1, 1, clWhite);
  TBitmap b = White(4, 4, GetParam());
  b.Canvas().Draw(1, 1, source);
  EXPECT_EQ(b.GetPixel(1, 1), clWhite);
  EXPECT_EQ(b.GetPixel(2, 1), clBlack);
  EXPECT_EQ(b.GetPixel(0, 0), clWhite);
  TBitmap nearest = White(1, 1, GetParam()), halftone = White(1, 1, TPixelFormat::pf24bit);
  nearest.Canvas().StretchDraw(Rect(0, 0, 1, 1), source);
  halftone.Canvas().StretchMode = TStretchMode::smHalftone;
  halftone.Canvas().StretchDraw(Rect(0, 0, 1, 1), source);
  EXPECT_EQ(nearest.GetPixel(0, 0), clWhite);  // the centre pixel (1, 1)
  EXPECT_EQ(halftone.GetPixel(0, 0), RGB(128, 128, 128));
}

INSTANTIATE_TEST_SUITE_P(Formats, CanvasEveryFormat, ::testing::ValuesIn(AllPixelFormats()),
                         FormatParamName);

// Palette pictures: every pixel a shape covers takes the entry nearest to the
// colour, and no other index appears.
class CanvasPalette : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(CanvasPalette, ShapesUseOnlyTheNearestIndex) {
  TBitmap b(40, 30, GetParam());
  const std::vector<TRGBQuad> palette = {QuadOf(RGB(0, 0, 0)), QuadOf(RGB(250, 10, 10)),
                                         QuadOf(RGB(10, 10, 250)), QuadOf(RGB(250, 250, 250))};
  if (GetParam() != TPixelFormat::pf1bit) b.SetPalette(palette);
  const TColor pen = RGB(200, 40, 30), brush = RGB(40, 60, 220);
  const auto penIndex = std::uint32_t(NearestPaletteIndex(b.Palette(), 200, 40, 30));
  const auto brushIndex = std::uint32_t(NearestPaletteIndex(b.Palette(), 40, 60, 220));
  TCanvas& c = b.Canvas();
  c.Pen.Color = pen;
  c.Brush.Color = brush;
  c.Rectangle(2, 2, 15, 12);
  c.Ellipse(18, 3, 37, 20);
  const TPoint triangle[] = {{2, 28}, {8, 14}, {14, 28}};
  c.Polygon(triangle);
  c.Pen.Width = 4;
  c.MoveTo(3, 25);
  c.LineTo(35, 22);
  c.Pen.Width = 1;
  c.LineTo(5, 14);
  std::set<std::uint32_t> seen;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) seen.insert(b.GetIndex(x, y));
  EXPECT_EQ(seen, (std::set<std::uint32_t>{0, penIndex, brushIndex}));
  EXPECT_EQ(b.GetIndex(2, 2), penIndex);
  EXPECT_EQ(b.GetIndex(8, 7), brushIndex);
  EXPECT_EQ(b.GetIndex(27, 11), brushIndex);
  EXPECT_EQ(b.GetIndex(20, 24), penIndex);
}

INSTANTIATE_TEST_SUITE_P(Formats, CanvasPalette,
                         ::testing::Values(TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit),
                         FormatParamName);

TEST(Canvas, LineFollowsTheNearestPixelsAndSkipsFarAwayParts) {
  TBitmap b = White(8, 4, TPixelFormat::pf8bit);
  TCanvas& c = b.Canvas();
  c.MoveTo(0, 0);
  c.LineTo(6, 3);
  EXPECT_EQ(Marked(b), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}));
  TBitmap far = White(8, 8, TPixelFormat::pf24bit);
  far.Canvas().MoveTo(-2000000000, 3);
  far.Canvas().LineTo(2000000000, 3);  // visits only the picture's columns
  for (int x = 0; x < 8; ++x) EXPECT_EQ(far.GetPixel(x, 3), clBlack);
  EXPECT_EQ(Marked(far).size(), 8u);
}

TEST(Canvas, DrawingOn32BitsKeepsTheUnusedByteZero) {
  for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pfDevice}) {
    TBitmap b = White(10, 10, format);
    b.Canvas().Pen.Width = 3;
    b.Canvas().Ellipse(0, 0, 10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(b.ScanLine(y)[4 * x + 3], 0) << x << "," << y;
  }
}

TEST(Canvas, ColourIsConvertedToTheFormat) {
  TBitmap b(1, 1, TPixelFormat::pf16bit);
  b.Canvas().Brush.Color = RGB(255, 0, 255);
  b.Canvas().FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(b.GetIndex(0, 0), 0xF81Fu);
  TBitmap wide(9, 1, TPixelFormat::pf15bit);
  wide.Canvas().Pen.Color = RGB(255, 0, 255);
  wide.Canvas().Pen.Width = 3;
  wide.Canvas().MoveTo(1, 0);
  wide.Canvas().LineTo(7, 0);
  EXPECT_EQ(wide.GetIndex(4, 0), 0x7C1Fu);
}

TEST(Canvas, TextWithoutAnApplicationRaises) {
  TBitmap b(10, 10, TPixelFormat::pf24bit);
  EXPECT_THROW(b.Canvas().TextOut(0, 0, "ピクスベイン"), EInvalidGraphicOperation);
  EXPECT_THROW(b.Canvas().TextWidth("a"), EInvalidGraphicOperation);
}

TEST(Canvas, FontSizeInPointsFollowsTheScreenResolution) {
  TFont font;
  EXPECT_EQ(font.Size(), 9);
  font.SetSize(10);
  EXPECT_EQ(font.Height, 13);
  font.SetSize(36);
  EXPECT_EQ(font.Height, 48);
}

}  // namespace
}  // namespace pxv
