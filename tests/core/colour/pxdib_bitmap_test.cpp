// Exchange between TPxDIB and the platform TBitmap.
#include <gtest/gtest.h>

#include "bmp_test_files.h"
#include "platform/bitmap.h"

namespace pxv {
namespace {

TBitmap Painted(TPixelFormat format, int width, int height) {
  TBitmap bitmap(width, height, format);
  if (IsPaletteFormat(format)) {
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < (1 << bitmap.BitCount()); ++i)
      palette.push_back(QuadOf(RGB(std::uint8_t(i * 17), std::uint8_t(255 - i), std::uint8_t(i))));
    bitmap.SetPalette(palette);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.SetIndex(x, y, std::uint32_t(x + 3 * y) % (1u << bitmap.BitCount()));
  } else {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        bitmap.SetPixel(x, y, RGB(std::uint8_t(x * 40), std::uint8_t(y * 60), std::uint8_t(x * y * 8)));
  }
  return bitmap;
}

struct TFormatCase {
  const char* name;
  TPixelFormat format;
  int dibBits;
};

class BitmapExchangeTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(BitmapExchangeTest, KeepsEveryPixel) {
  const TBitmap source = Painted(GetParam().format, 7, 3);
  TPxDIB dib;
  dib.Assign(source);
  EXPECT_EQ(dib.BitCount(), GetParam().dibBits);
  EXPECT_EQ(dib.Width(), 7);
  EXPECT_EQ(dib.Height(), 3);
  const TBitmapInfoHeader& header = dib.InternalDIB().Image().Header;
  EXPECT_GT(header.biHeight, 0);  // bottom-up
  EXPECT_EQ(header.biClrUsed, GetParam().dibBits <= 8 ? 1u << GetParam().dibBits : 0u);
  EXPECT_EQ(header.biXPelsPerMeter, 3780);

  TBitmap back;
  dib.AssignTo(back);
  EXPECT_EQ(back.BitCount(), GetParam().dibBits);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
  if (IsPaletteFormat(GetParam().format)) {
    EXPECT_EQ(dib.Pixels(4, 2), source.GetIndex(4, 2));
    EXPECT_TRUE(std::ranges::equal(back.Palette(), source.Palette()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBitmapFormat, BitmapExchangeTest,
    testing::Values(TFormatCase{"OneBit", TPixelFormat::pf1bit, 1},
                    TFormatCase{"FourBits", TPixelFormat::pf4bit, 4},
                    TFormatCase{"EightBits", TPixelFormat::pf8bit, 8},
                    TFormatCase{"FifteenBits", TPixelFormat::pf15bit, 24},
                    TFormatCase{"SixteenBits", TPixelFormat::pf16bit, 24},
                    TFormatCase{"TwentyFourBits", TPixelFormat::pf24bit, 24},
                    TFormatCase{"ThirtyTwoBits", TPixelFormat::pf32bit, 24},
                    TFormatCase{"Display", TPixelFormat::pfDevice, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapExchange, ShortPaletteLeavesTheRestBlack) {
  TBitmap source(2, 1, TPixelFormat::pf8bit);
  source.SetPalette(std::vector<TRGBQuad>{QuadOf(clWhite)});
  source.SetIndex(1, 0, 5);
  TPxDIB dib;
  dib.Assign(source);
  EXPECT_EQ(dib.Colors(0), clWhite);
  EXPECT_EQ(dib.Colors(5), clBlack);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 256u);
}

TEST(BitmapExchange, EmptyBitmapIsAnInvalidParameter) {
  TPxDIB dib;
  EXPECT_THROW(dib.Assign(TBitmap()), EPxDIBInvalidDIBPara);
  EXPECT_EQ(dib.Width(), 1);
}

TEST(BitmapExchange, TopDownStorageComesOutTheRightWayUp) {
  test::TBmpFile file;
  file.width = 1;
  file.height = -2;
  file.bits = 24;
  file.pixels = {0, 0, 255, 0, /* second row */ 255, 0, 0, 0};
  TPxDIB dib;
  test::LoadBytes(dib, file.Bytes());
  TBitmap bitmap;
  dib.AssignTo(bitmap);
  EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(bitmap.GetPixel(0, 1), RGB(0, 0, 255));
}

TEST(BitmapExchange, RLEIsDecodedOnTheWayOut) {
  test::TBmpFile file;
  file.width = 4;
  file.height = 2;
  file.bits = 4;
  file.compression = BI_RLE4;
  file.clrUsed = 3;
  file.colours = {0x000000, 0xFF0000, 0x0000FF};
  // bottom row: 4 pixels alternating 1 and 2; end of line; top row: 4 of 2; end.
  file.pixels = {4, 0x12, 0, 0, 4, 0x22, 0, 1};
  TPxDIB dib;
  test::LoadBytes(dib, file.Bytes());
  ASSERT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf4BitRLE);
  TBitmap bitmap;
  dib.AssignTo(bitmap);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf4bit);
  EXPECT_EQ(bitmap.GetIndex(0, 1), 1u);
  EXPECT_EQ(bitmap.GetIndex(1, 1), 2u);
  EXPECT_EQ(bitmap.GetIndex(3, 0), 2u);
  EXPECT_EQ(bitmap.GetPixel(0, 1), RGB(255, 0, 0));
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf4BitRLE);  // the storage stays compressed
}

TEST(BitmapExchange, HalftoneDisplayDoesNotChangeTheBitmapsPalette) {
  TPxDIB dib;
  dib.SetColors(0, RGB(1, 2, 3));
  dib.SetHalftoneDisplay(THalftoneDisplay::hdColor);
  TBitmap bitmap;
  dib.AssignTo(bitmap);
  EXPECT_EQ(bitmap.Palette().size(), 256u);
  EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(1, 2, 3));
}

TEST(BitmapExchange, AssignToAnotherDIBShares) {
  TPxDIB a, b;
  a.AssignTo(b);
  EXPECT_EQ(&a.InternalDIB(), &b.InternalDIB());
}

}  // namespace
}  // namespace pxv
