// The engine on platform bitmaps, as the palette menu and the BMP
// colour-reduction dialog use it.
#include <gtest/gtest.h>

#include "colour/colour_reduction_commands.h"
#include "colour/pxdib.h"
#include "platform/stream.h"
#include "support/pictures.h"

namespace pxv {
namespace {

using test::ColoursOf;

TBitmap HundredColours() { return test::HundredColours(20, 15); }

TEST(ReducePicture, MenuReductionKeepsAHundredColoursExactly) {
  TBitmap picture = HundredColours();
  const std::set<TColor> before = ColoursOf(picture);
  ReducePicture(picture, TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(picture.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(picture.Palette().size(), 100u);
  EXPECT_EQ(ColoursOf(picture), before);
}

TEST(ReducePicture, PictureInTheTargetFormatComesBackUnchanged) {
  TBitmap picture(5, 3, TPixelFormat::pf4bit);
  std::vector<TRGBQuad> palette(16);
  for (int i = 0; i < 16; ++i) palette[i] = TRGBQuad{std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(3 * i), 0};
  picture.SetPalette(palette);
  for (int x = 0; x < 5; ++x) picture.SetIndex(x, 1, std::uint32_t(15 - x));
  TBitmap reduced = picture;
  ReducePicture(reduced, TPxPixelFormat::pxPf4Bit);
  EXPECT_EQ(reduced.PixelFormat(), TPixelFormat::pf4bit);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(reduced.GetPixel(x, 1), picture.GetPixel(x, 1));
}

TEST(ReducePicture, ReportsTheReductionFromStartToEnd) {
  TBitmap picture = HundredColours();
  std::vector<std::pair<TProgressStage, int>> events;
  std::string message;
  ReducePicture(picture, TPxPixelFormat::pxPf4Bit, [&](TPxGraphic&, TProgressStage stage, int percent,
                                                      const std::string& text) {
    events.emplace_back(stage, percent);
    message = text;
  });
  EXPECT_EQ(message, "PixelFormat 24Bit -> 4Bit");
  ASSERT_EQ(events.size(), 17u);  // starting, 15 of the 16 leaves, ending
  EXPECT_EQ(events.front(), std::pair(TProgressStage::psStarting, 0));
  EXPECT_EQ(events[8], std::pair(TProgressStage::psRunning, 50));
  EXPECT_EQ(events.back(), std::pair(TProgressStage::psEnding, 100));
}

TEST(ReducedForBMP, PreviewMergesCellsAndDecodesRLE) {
  const TBitmap preview = ReducedForBMP(HundredColours(), TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(preview.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(ColoursOf(preview).size(), 50u);
  TBitmap plain(300, 2, TPixelFormat::pf24bit);
  for (int x = 0; x < 300; ++x) plain.SetPixel(x, 1, clWhite);
  const TBitmap rle = ReducedForBMP(plain, TPxPixelFormat::pxPf4BitRLE);
  EXPECT_EQ(rle.PixelFormat(), TPixelFormat::pf4bit);
  EXPECT_EQ(rle.GetPixel(299, 1), clWhite);
  EXPECT_EQ(rle.GetPixel(0, 0), clBlack);
}

TEST(SaveReducedBMP, DialogUsesTheLowQualityHistogram) {
  // The pairs share 5-6-5 cells, so the dialog's method merges them.
  TMemoryStream out;
  SaveReducedBMP(HundredColours(), TPxPixelFormat::pxPf8Bit, out);
  out.SetPosition(0);
  TPxDIB dib;
  dib.LoadFromStream(out);
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf8Bit);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 50u);
}

}  // namespace
}  // namespace pxv
