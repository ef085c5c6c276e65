#include <gtest/gtest.h>

#include <set>

#include "format_cases.h"
#include "platform/canvas.h"
#include "platform/halftone_palette.h"
#include "support/pictures.h"

namespace pxv {
namespace {

using test::Filled;

TRect Extent(const TBitmap& b, TColor background) {
  TRect r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != background)
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
  return r;
}

TEST(CanvasText, JapaneseTextRendersAsDistinctGlyphs) {
  // Missing glyphs would all be the same box.
  std::set<std::vector<TColor>> shapes;
  for (const char* glyph : {"あ", "い", "ピ", "漢"}) {
    TBitmap b = Filled(16, 16, TPixelFormat::pf24bit, clWhite);
    b.Canvas().Brush.Style = TBrushStyle::bsClear;
    b.Canvas().TextOut(1, 1, glyph);
    std::vector<TColor> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pixels.push_back(b.GetPixel(x, y));
    shapes.insert(pixels);
  }
  EXPECT_EQ(shapes.size(), 4u);
}

TEST(CanvasText, ExtentMatchesWhatIsDrawn) {
  TBitmap b = Filled(200, 40, TPixelFormat::pf24bit, clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Style = TBrushStyle::bsClear;
  const std::string text = "ピクスベイン Pixvane";
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  EXPECT_GT(w, 80);
  EXPECT_GE(h, 12);
  EXPECT_LE(h, 18);
  c.TextOut(10, 10, text);
  EXPECT_EQ(c.PenPos(), (TPoint{10 + w, 10}));
  const TRect drawn = Extent(b, clWhite);
  EXPECT_GE(drawn.Left, 10);
  EXPECT_GE(drawn.Top, 10);
  EXPECT_LE(drawn.Right, 10 + w + 1);
  EXPECT_LE(drawn.Bottom, 10 + h);
  EXPECT_GT(drawn.Width(), w / 2);
}

TEST(CanvasText, SolidBrushPaintsTheTextCell) {
  TBitmap b = Filled(60, 30, TPixelFormat::pf24bit, clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Color = RGB(0, 0, 255);
  c.Font.Color = RGB(255, 0, 0);
  c.TextOut(5, 5, "Ab");
  const TRect cell = Bounds(5, 5, c.TextWidth("Ab"), c.TextHeight("Ab"));
  EXPECT_EQ(Extent(b, clWhite), cell);
  EXPECT_EQ(b.GetPixel(cell.Left, cell.Top), RGB(0, 0, 255));
}

TEST(CanvasText, LargerFontDrawsLargerText) {
  TBitmap b = Filled(200, 100, TPixelFormat::pf24bit, clWhite);
  TCanvas& c = b.Canvas();
  const int small = c.TextWidth("テスト");
  c.Font.SetSize(36);
  c.Font.Bold = true;
  EXPECT_GT(c.TextWidth("テスト"), 3 * small);
  EXPECT_EQ(c.TextHeight("テスト") >= 48, true);
}

class TextEveryFormat : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(TextEveryFormat, TextIsNotAntiAliased) {
  const TColor ink = ColoursHeldBy(GetParam()).front();
  TBitmap b = Filled(120, 24, GetParam(), clWhite);
  TCanvas& c = b.Canvas();
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Color = ink;
  c.Font.Italic = true;
  c.TextOut(2, 2, "画像 Wy");
  std::set<TColor> colours;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) colours.insert(b.GetPixel(x, y));
  EXPECT_EQ(colours, (std::set<TColor>{ink, clWhite}));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextEveryFormat, ::testing::ValuesIn(AllPixelFormats()),
                         FormatParamName);

TEST(CanvasText, PaletteTextUsesOnlyTheNearestIndices) {
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit}) {
    TBitmap b(80, 20, format);
    TCanvas& c = b.Canvas();
    c.Brush.Color = RGB(250, 240, 10);
    c.Font.Color = RGB(20, 200, 30);
    c.TextOut(3, 3, "いろ12");
    const auto ink = std::uint32_t(NearestPaletteIndex(b.Palette(), 20, 200, 30));
    const auto cell = std::uint32_t(NearestPaletteIndex(b.Palette(), 250, 240, 10));
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) seen.insert(b.GetIndex(x, y));
    std::set<std::uint32_t> expected{0, ink, cell};
    EXPECT_EQ(seen, expected) << FormatName(format);
  }
}

}  // namespace
}  // namespace pxv
