#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"

#include "format_cases.h"
#include "platform/exceptions.h"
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

TEST(HalftonePalette, NearestColourMapAgreesWithSearch) {
  TNearestColourMap map(HalftonePalette());
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 23)
      for (int b = 0; b < 256; b += 29)
        ASSERT_EQ(map(r, g, b), NearestPaletteIndex(HalftonePalette(), r, g, b)) << r << " " << g << " " << b;
}

TEST(Bitmap, HugeSizesRaiseOutOfMemory) {
  EXPECT_THROW(TBitmap(1 << 30, 1 << 30, TPixelFormat::pf32bit), EOutOfMemory);
}

TEST(Bitmap, OutOfRangePixelsReadBlackAndIgnoreWrites) {
  TBitmap b(2, 2, TPixelFormat::pf24bit);
  b.SetPixel(-1, 0, clWhite);
  b.SetPixel(2, 0, clWhite);
  EXPECT_EQ(b.GetPixel(5, 5), clBlack);
  EXPECT_EQ(b.GetPixel(0, 0), clBlack);
  EXPECT_THROW(b.ScanLine(2), EInvalidGraphicOperation);
}

TEST(Bitmap, MovedFromBitmapIsEmpty) {
  TBitmap a(3, 3, TPixelFormat::pf8bit);
  TBitmap b(std::move(a));
  EXPECT_TRUE(a.Empty());
  EXPECT_TRUE(a.Palette().empty());
  EXPECT_EQ(b.Width(), 3);
}

class EveryFormat : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(EveryFormat, PixelsHoldTheColoursOfTheFormat) {
  const std::vector<TColor> colours = ColoursHeldBy(GetParam());
  TBitmap b(int(colours.size()), 3, GetParam());
  for (int i = 0; i < int(colours.size()); ++i) b.SetPixel(i, 1, colours[std::size_t(i)]);
  for (int i = 0; i < int(colours.size()); ++i) EXPECT_EQ(b.GetPixel(i, 1), colours[std::size_t(i)]) << i;
}

TEST_P(EveryFormat, RoundTripFrom24BitsKeepsHeldColours) {
  const std::vector<TColor> colours = ColoursHeldBy(GetParam());
  const int w = int(colours.size()) + 5;  // odd widths exercise packed row ends
  TBitmap b(w, 2, TPixelFormat::pf24bit);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < 2; ++y) b.SetPixel(x, y, colours[std::size_t(x + y) % colours.size()]);
  b.SetPixelFormat(GetParam());
  EXPECT_EQ(b.PixelFormat(), GetParam());
  b.SetPixelFormat(TPixelFormat::pf24bit);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < 2; ++y)
      ASSERT_EQ(b.GetPixel(x, y), colours[std::size_t(x + y) % colours.size()]) << x << "," << y;
}

TEST_P(EveryFormat, ConversionToEveryOtherFormatKeepsBlackAndWhite) {
  for (TPixelFormat target : AllPixelFormats()) {
    TBitmap b(9, 1, GetParam());
    b.SetPixel(0, 0, clWhite);
    b.SetPixel(8, 0, clWhite);
    b.SetPixelFormat(target);
    EXPECT_EQ(b.GetPixel(0, 0), clWhite) << FormatName(target);
    EXPECT_EQ(b.GetPixel(4, 0), clBlack) << FormatName(target);
    EXPECT_EQ(b.GetPixel(8, 0), clWhite) << FormatName(target);
  }
}

TEST_P(EveryFormat, ResizingKeepsTopLeftAndPaintsNewAreaWhite) {
  const std::vector<TColor> colours = ColoursHeldBy(GetParam());
  TBitmap b(11, 5, GetParam());
  auto colourAt = [&](int x, int y) { return colours[std::size_t(x * 3 + y) % colours.size()]; };
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 11; ++x) b.SetPixel(x, y, colourAt(x, y));
  b.SetSize(7, 3);  // shrink: odd widths cut inside a byte at 1 and 4 bits
  b.SetSize(13, 6);
  EXPECT_EQ(b.Width(), 13);
  EXPECT_EQ(b.Height(), 6);
  EXPECT_EQ(b.RowBytes(), RowBytesFor(13, b.BitCount()));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(b.GetPixel(x, y), x < 7 && y < 3 ? colourAt(x, y) : clWhite) << x << "," << y;
}

TEST_P(EveryFormat, QImageViewSharesThePixelRows) {
  TBitmap b(5, 2, GetParam());
  b.SetPixel(3, 1, clWhite);
  const QImage view = b.ImageView();
  ASSERT_FALSE(view.isNull());
  EXPECT_EQ(view.pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(view.pixel(2, 1) & 0xFFFFFF, 0u);
  if (GetParam() != TPixelFormat::pf4bit) {
    EXPECT_EQ(view.constBits(), b.Bits());
  }
}

TEST_P(EveryFormat, QImageRoundTripKeepsColours) {
  const std::vector<TColor> colours = ColoursHeldBy(GetParam());
  TBitmap b(int(colours.size()), 1, GetParam());
  for (int i = 0; i < int(colours.size()); ++i) b.SetPixel(i, 0, colours[std::size_t(i)]);
  const TBitmap back = TBitmap::FromQImage(b.ToQImage());
  EXPECT_EQ(IsPaletteFormat(back.PixelFormat()), IsPaletteFormat(GetParam()));
  for (int i = 0; i < int(colours.size()); ++i) EXPECT_EQ(back.GetPixel(i, 0), colours[std::size_t(i)]);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, ::testing::ValuesIn(AllPixelFormats()),
                         FormatParamName);

TEST(QImageExchange, CopiesAreOpaqueAndPicturesKeepTheUnusedByteZero) {
  TBitmap b(2, 1, TPixelFormat::pfDevice);
  b.SetPixel(1, 0, RGB(10, 20, 30));
  const QImage image = b.ToQImage();
  EXPECT_EQ(image.pixel(1, 0), 0xFF0A141Eu);
  QImage argb(2, 1, QImage::Format_ARGB32);
  argb.fill(QColor(10, 20, 30, 128));
  const TBitmap back = TBitmap::FromQImage(argb);
  EXPECT_EQ(back.PixelFormat(), TPixelFormat::pfDevice);
  EXPECT_EQ(back.GetPixel(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(back.ScanLine(0)[3], 0);
}

TEST(QImageExchange, IndexedImagesKeepTheirPalette) {
  QImage mono(9, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  mono.fill(0);
  mono.setPixel(8, 1, 1);
  const TBitmap b = TBitmap::FromQImage(mono);
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf1bit);
  EXPECT_EQ(b.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(b.GetPixel(8, 1), RGB(0, 0, 255));
  QImage indexed(3, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)});
  indexed.fill(2);
  const TBitmap eight = TBitmap::FromQImage(indexed);
  EXPECT_EQ(eight.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(eight.Palette().size(), 3u);
  EXPECT_EQ(eight.GetIndex(1, 0), 2u);
}

TEST(PaletteRules, FirstDrawingGivesTheDepthsFixedPalette) {
  for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit}) {
    TBitmap b(2, 1, format);
    EXPECT_TRUE(b.Palette().empty());
    EXPECT_EQ(b.GetPixel(0, 0), clBlack);
    b.SetPixel(1, 0, clWhite);
    EXPECT_TRUE(std::ranges::equal(b.Palette(), DefaultPalette(format))) << FormatName(format);
    EXPECT_EQ(b.GetPixel(1, 0), clWhite);
  }
  TBitmap lines(4, 4, TPixelFormat::pf4bit);
  lines.Canvas().LineTo(3, 3);
  EXPECT_EQ(lines.Palette().size(), 16u);
  TBitmap copied(4, 4, TPixelFormat::pf8bit);
  copied.Canvas().Draw(0, 0, TBitmap(2, 2, TPixelFormat::pf24bit));
  EXPECT_EQ(copied.Palette().size(), 256u);
  EXPECT_TRUE(TBitmap(1, 1, TPixelFormat::pf24bit).Palette().empty());
}

TEST(PaletteRules, SetPaletteKeepsWhatTheDepthAddresses) {
  TBitmap b(1, 1, TPixelFormat::pf4bit);
  b.SetPalette(HalftonePalette());
  EXPECT_EQ(b.Palette().size(), 16u);
  EXPECT_TRUE(std::ranges::equal(b.Palette(), std::span(HalftonePalette()).first(16)));
}

TEST(PaletteRules, PictureWithoutPaletteConvertsAsBlack) {
  TBitmap b(3, 1, TPixelFormat::pf8bit);
  b.SetIndex(1, 0, 77);
  b.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_TRUE(std::ranges::equal(b.Palette(), StandardPalette16()));
  EXPECT_EQ(b.GetPixel(1, 0), clBlack);
}

TEST(PaletteRules, TrueColourToPaletteUsesTheHalftonePalette) {
  TBitmap b(3, 1, TPixelFormat::pf24bit);
  b.SetPixel(0, 0, RGB(250, 5, 5));
  b.SetPixel(1, 0, RGB(103, 103, 103));
  b.SetPixel(2, 0, RGB(60, 110, 160));
  b.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_TRUE(std::ranges::equal(b.Palette(), HalftonePalette()));
  EXPECT_EQ(b.GetIndex(0, 0), 9u);  // standard red wins its tie with the cube's red
  EXPECT_EQ(b.GetPixel(1, 0), RGB(102, 102, 102));
  EXPECT_EQ(b.GetPixel(2, 0), RGB(51, 102, 153));
}

TEST(PaletteRules, EveryColourMapsToItsNearestHalftoneEntry) {
  TBitmap b(64, 64, TPixelFormat::pf24bit);
  auto colourAt = [](int x, int y) {
    return RGB(std::uint8_t(4 * x + 1), std::uint8_t(4 * y + 2), std::uint8_t((x * 7 + y * 13) % 256));
  };
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) b.SetPixel(x, y, colourAt(x, y));
  b.SetPixelFormat(TPixelFormat::pf8bit);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const TColor c = colourAt(x, y);
      ASSERT_EQ(b.GetIndex(x, y), std::uint32_t(NearestPaletteIndex(HalftonePalette(), GetRValue(c),
                                                                    GetGValue(c), GetBValue(c))));
    }
}

TEST(PaletteRules, SmallPaletteKeepsItsIndicesGoingDown) {
  TBitmap b(4, 1, TPixelFormat::pf8bit);
  const std::vector<TRGBQuad> palette = {QuadOf(RGB(10, 20, 30)), QuadOf(RGB(200, 0, 0)),
                                         QuadOf(RGB(0, 0, 0)), QuadOf(RGB(10, 20, 30))};
  b.SetPalette(palette);
  for (int x = 0; x < 4; ++x) b.SetIndex(x, 0, std::uint32_t(3 - x));
  b.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_TRUE(std::ranges::equal(b.Palette(), palette));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(b.GetIndex(x, 0), std::uint32_t(3 - x));  // duplicates too
  b.SetPixelFormat(TPixelFormat::pf8bit);
  EXPECT_EQ(b.Palette().size(), 4u);
  EXPECT_EQ(b.GetIndex(0, 0), 3u);
}

TEST(PaletteRules, IndexTheNewDepthCannotHoldBecomesBlack) {
  TBitmap b(2, 1, TPixelFormat::pf8bit);
  const std::vector<TRGBQuad> palette = {QuadOf(clWhite), QuadOf(clBlack)};
  b.SetPalette(palette);
  b.SetIndex(0, 0, 0);
  b.SetIndex(1, 0, 200);  // outside the palette: shows black
  EXPECT_EQ(b.GetPixel(1, 0), clBlack);
  b.SetPixelFormat(TPixelFormat::pf1bit);
  EXPECT_EQ(b.GetIndex(0, 0), 0u);
  EXPECT_EQ(b.GetIndex(1, 0), 1u);
  EXPECT_EQ(b.GetPixel(1, 0), clBlack);
}

TEST(PaletteRules, LargePaletteGoingDownMapsToTheStandardColours) {
  TBitmap b(2, 1, TPixelFormat::pf8bit);
  b.SetPixel(0, 0, RGB(204, 0, 0));
  b.SetPixel(1, 0, RGB(0, 0, 102));
  b.SetPixelFormat(TPixelFormat::pf4bit);
  EXPECT_TRUE(std::ranges::equal(b.Palette(), StandardPalette16()));
  EXPECT_EQ(b.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(b.GetPixel(1, 0), RGB(0, 0, 128));
  b.SetPixelFormat(TPixelFormat::pf1bit);
  EXPECT_EQ(b.GetPixel(0, 0), clBlack);
}

TEST(PaletteRules, ResizingAPaletteWithoutWhiteUsesTheNearestEntry) {
  TBitmap b(1, 1, TPixelFormat::pf8bit);
  const std::vector<TRGBQuad> palette = {QuadOf(RGB(0, 0, 0)), QuadOf(RGB(200, 200, 190))};
  b.SetPalette(palette);
  b.SetSize(2, 1);
  EXPECT_EQ(b.GetIndex(0, 0), 0u);
  EXPECT_EQ(b.GetIndex(1, 0), 1u);
}

}  // namespace
}  // namespace pxv
