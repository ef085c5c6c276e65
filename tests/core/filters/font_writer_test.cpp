// The anti-aliased font writer: what it changes, what it leaves exactly as it
// was, and what it costs when the text is far larger than the picture.
#include "filters/font_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "filter_test_support.h"
#include "filters/filter_runner.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

using test::Filled;
using test::Gradient;
using test::PixelAt;
using test::PixelBytes;

TFontWriting Writing(const std::string& text, int size, int x, int y, TColor colour = clBlack) {
  TFontWriting writing{text, {}, size, x, y};
  writing.Font.Color = colour;
  writing.Font.Bold = true;
  return writing;
}

TFont UnhintedAt(int points) {
  TFont font;
  font.Bold = true;
  font.Hinted = false;
  font.SetSize(points);
  return font;
}

// Where the 1× text of `points` lies, written with its cell at (x, y) on a
// width × height picture, grown by one pixel in every direction: the only
// pixels the writer may change.
std::vector<bool> GrownShape(const std::string& text, int points, int x, int y, int width, int height) {
  TBitmap drawn = Filled(width, height, clWhite);
  TCanvas canvas(drawn);
  canvas.Font = UnhintedAt(points);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(x, y, text);
  std::vector<bool> grown(std::size_t(width) * height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      if (drawn.GetPixel(i, j) != clBlack) continue;
      for (int b = std::max(0, j - 1); b <= std::min(height - 1, j + 1); ++b)
        for (int a = std::max(0, i - 1); a <= std::min(width - 1, i + 1); ++a) grown[std::size_t(b) * width + a] = true;
    }
  return grown;
}

TEST(FontWriter, ChangesOnlyTheGrownShapeAndEdgesLieBetweenTextAndBackground) {
  const TBitmap before = Gradient(160, 60);
  TBitmap picture = before;
  WriteAntialiasedText(picture, Writing("Wave 波", 24, 10, 8, RGB(250, 250, 250)));
  const std::vector<bool> grown = GrownShape("Wave 波", 24, 10, 8, 160, 60);
  int changed = 0, between = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 160; ++x) {
      const test::TBgr was = PixelAt(before, x, y), now = PixelAt(picture, x, y);
      if (!grown[std::size_t(y) * 160 + x]) {
        ASSERT_EQ(now, was) << x << "," << y;
        continue;
      }
      if (now == was) continue;
      ++changed;
      // Between the background and the text colour (250) in every channel: a
      // background shifted under the text would fall outside on a gradient.
      EXPECT_GE(now.B, was.B) << x << "," << y;
      EXPECT_GE(now.G, was.G) << x << "," << y;
      EXPECT_GE(now.R, was.R) << x << "," << y;
      EXPECT_LE(std::max({now.B, now.G, now.R}), 250);
      if (now.B < 250 || now.G < 250) ++between;
    }
  EXPECT_GT(changed, 100);
  EXPECT_GT(between, 20);
}

TEST(FontWriter, WhiteOnBlackGivesGreyEdgesAndFullWhiteInsideThickStrokes) {
  TBitmap picture = Filled(120, 70, clBlack);
  WriteAntialiasedText(picture, Writing("■I", 48, 4, 2, clWhite));
  int white = 0, grey = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 120; ++x) {
      const int v = PixelAt(picture, x, y).G;
      white += v == 255;
      grey += v > 0 && v < 255;
    }
  EXPECT_GT(white, 200);
  EXPECT_GT(grey, 10);
}

// The writer relies on it: unhinted text at three times the size lies within
// one pixel of the 1× text's shape all along a long line (the 3× pixels
// outside it would be lost).
TEST(FontWriter, TheThreeTimesTextLinesUpWithTheOneTimesShape) {
  const std::string line = "The quick brown fox jumps 012345 いろは";
  for (int points : {9, 18, 30}) {
    TBitmap probe(1, 1, TPixelFormat::pf24bit);
    TCanvas measure(probe);
    measure.Font = UnhintedAt(points);
    const int tw = measure.TextWidth(line) + 4, th = measure.TextHeight(line) + 4;
    const std::vector<bool> grown = GrownShape(line, points, 2, 2, tw, th);
    TBitmap large = Filled(3 * tw, 3 * th, clWhite);
    TCanvas canvas(large);
    canvas.Font = UnhintedAt(3 * points);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(6, 6, line);
    int outside = 0, inked = 0;
    for (int y = 0; y < 3 * th; ++y)
      for (int x = 0; x < 3 * tw; ++x)
        if (large.GetPixel(x, y) == clBlack) {
          ++inked;
          outside += !grown[std::size_t(y / 3) * tw + x / 3];
        }
    // A small text's thinnest strokes may drop out at 1× where the 3× text
    // still has them; hinting's drift puts whole stems outside.
    EXPECT_LE(outside, inked / 200) << points << " pt";
  }
}

TEST(FontWriter, SizesRoundDownToAMultipleOfThree) {
  const TBitmap before = Gradient(80, 40);
  TBitmap ten = before, nine = before;
  WriteAntialiasedText(ten, Writing("Abc", 10, 3, 3));
  WriteAntialiasedText(nine, Writing("Abc", 9, 3, 3));
  EXPECT_EQ(PixelBytes(ten), PixelBytes(nine));
  EXPECT_NE(PixelBytes(nine), PixelBytes(before));
}

struct TUnchangedCase {
  const char* Name;
  TFontWriting Writing;
};

class FontWriterNothing : public testing::TestWithParam<TUnchangedCase> {};

TEST_P(FontWriterNothing, LeavesThePictureAsItWas) {
  const TBitmap before = Gradient(50, 30);
  TBitmap picture = before;
  WriteAntialiasedText(picture, GetParam().Writing);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(before));
}

INSTANTIATE_TEST_SUITE_P(Cases, FontWriterNothing,
                         testing::Values(TUnchangedCase{"EmptyText", Writing("", 30, 0, 0)},
                                         TUnchangedCase{"SizeTwoRoundsToZero", Writing("Abc", 2, 0, 0)},
                                         TUnchangedCase{"NegativeSize", Writing("Abc", -30, 0, 0)},
                                         TUnchangedCase{"RightOfThePicture", Writing("Abc", 30, 50, 0)},
                                         TUnchangedCase{"BelowThePicture", Writing("Abc", 30, 0, 30)},
                                         TUnchangedCase{"FarOutside", Writing("Abc", 30, 32768, 32768)},
                                         TUnchangedCase{"AboveAndLeft", Writing("Abc", 9, -200, -200)}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A text running over an edge is clipped there: inside the picture it is what
// the same text writes on a larger picture.
TEST(FontWriter, ATextOverAnEdgeIsWhatALargerPictureShowsThere) {
  const TBitmap whole = Gradient(140, 90);
  struct TEdge {
    int X, Y;
  };
  for (TEdge edge : {TEdge{70, 20}, TEdge{10, 65}, TEdge{100, 70}}) {
    TBitmap large = whole;
    WriteAntialiasedText(large, Writing("Edge 端", 30, edge.X, edge.Y));
    TBitmap part(100, 80, TPixelFormat::pf24bit);
    TCanvas(part).CopyRect(Rect(0, 0, 100, 80), whole, Rect(0, 0, 100, 80));
    WriteAntialiasedText(part, Writing("Edge 端", 30, edge.X, edge.Y));
    TBitmap expected(100, 80, TPixelFormat::pf24bit);
    TCanvas(expected).CopyRect(Rect(0, 0, 100, 80), large, Rect(0, 0, 100, 80));
    EXPECT_EQ(PixelBytes(part), PixelBytes(expected)) << edge.X << "," << edge.Y;
  }
}

// A text starting left of or above the picture is the same text moved.
TEST(FontWriter, ATextStartingOutsideIsTheSameTextMoved) {
  const TBitmap whole = Gradient(120, 80);
  TBitmap large = whole;
  WriteAntialiasedText(large, Writing("Left", 30, 5, 7));
  TBitmap part(100, 60, TPixelFormat::pf24bit);
  TCanvas(part).CopyRect(Rect(0, 0, 100, 60), whole, Rect(20, 20, 120, 80));
  WriteAntialiasedText(part, Writing("Left", 30, -15, -13));
  TBitmap expected(100, 60, TPixelFormat::pf24bit);
  TCanvas(expected).CopyRect(Rect(0, 0, 100, 60), large, Rect(20, 20, 120, 80));
  EXPECT_EQ(PixelBytes(part), PixelBytes(expected));
}

// Sizes whose whole text would need gigabytes of scratch pictures: only the
// part on the picture is worked on, within a budget of a few megabytes.
TEST(FontWriter, HugeSizesOnASmallPictureWorkOnThePictureOnly) {
  SetPictureBudgetBytesForTesting(8u << 20);
  const TBitmap before = Gradient(64, 48);
  for (int size : {3000, 32768}) {
    TBitmap probe(1, 1, TPixelFormat::pf24bit);
    TCanvas measure(probe);
    measure.Font = UnhintedAt(size / 3 * 3);
    const int tw = measure.TextWidth("■"), th = measure.TextHeight("■");
    TBitmap picture = before;
    // The middle of the square over the picture.
    EXPECT_NO_THROW(WriteAntialiasedText(picture, Writing("■", size, -tw / 2, -th / 2))) << size;
    if (size == 3000) {
      EXPECT_EQ(PixelBytes(picture), PixelBytes(Filled(64, 48, clBlack)));
    }
  }
  SetPictureBudgetBytesForTesting(0);
}

TEST(FontWriter, AnAreaOverTheBudgetIsRefusedBeforeAnythingChanges) {
  const TBitmap before = Gradient(300, 200);
  TBitmap picture = before;
  SetPictureBudgetBytesForTesting(400u << 10);
  EXPECT_THROW(WriteAntialiasedText(picture, Writing("Budget", 72, 0, 0)), EOutOfMemory);
  SetPictureBudgetBytesForTesting(0);
  EXPECT_EQ(PixelBytes(picture), PixelBytes(before));
}

TEST(FontWriter, APalettePictureKeepsItsFormatAndTheUntouchedIndices) {
  TBitmap picture = Gradient(90, 40);
  picture.SetPixelFormat(TPixelFormat::pf8bit);
  const TBitmap before = picture;
  WriteAntialiasedText(picture, Writing("Pal", 24, 4, 4, RGB(255, 0, 0)));
  ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  const std::vector<bool> grown = GrownShape("Pal", 24, 4, 4, 90, 40);
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) {
      if (!grown[std::size_t(y) * 90 + x])
        ASSERT_EQ(picture.GetIndex(x, y), before.GetIndex(x, y));
      else
        changed += picture.GetIndex(x, y) != before.GetIndex(x, y);
    }
  EXPECT_GT(changed, 20);
}

TEST(FontWriter, CodeNineteenWritesThroughTheRunnerAndShowsTheTime) {
  const TBitmap before = Gradient(100, 40);
  TBitmap direct = before, run = before;
  WriteAntialiasedText(direct, Writing("Run", 24, 5, 5));
  test::TRecordingHost host;
  ApplyFilter(host, TFilterCode::AntialiasFont, 0, run, [](TFilterArguments& arguments) {
    arguments.Options = Writing("Run", 24, 5, 5);
    return true;
  });
  EXPECT_EQ(PixelBytes(run), PixelBytes(direct));
  EXPECT_EQ(PixelBytes(host.document.UndoPicture()), PixelBytes(before));
  EXPECT_TRUE(host.status[3].endsWith(QStringLiteral("ms"))) << host.status[3].toStdString();
}

}  // namespace
}  // namespace pxv
