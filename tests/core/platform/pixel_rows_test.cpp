#include "platform/pixel_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace pxv {
namespace {

TEST(PixelRows, SubBytePixelsArePackedMostSignificantFirst) {
  std::uint8_t row[4] = {};
  WritePackedPixel(TPixelFormat::pf4bit, row, 0, 0xA);
  WritePackedPixel(TPixelFormat::pf4bit, row, 1, 0x5);
  WritePackedPixel(TPixelFormat::pf1bit, row + 2, 0, 1);
  WritePackedPixel(TPixelFormat::pf1bit, row + 2, 9, 1);
  EXPECT_EQ(row[0], 0xA5);
  EXPECT_EQ(row[2], 0x80);
  EXPECT_EQ(row[3], 0x40);
  EXPECT_EQ(ReadPackedPixel(TPixelFormat::pf4bit, row, 1), 0x5u);
  EXPECT_EQ(ReadPackedPixel(TPixelFormat::pf1bit, row + 2, 9), 1u);
}

TEST(PixelRows, SixteenBitLayoutsAreLittleEndianWords) {
  const TRGBQuad white{255, 255, 255, 0}, green{0, 255, 0, 0};
  std::uint8_t row[8] = {};
  PixelRowWriter(TPixelFormat::pf15bit, {}).Write(&green, 1, row);
  PixelRowWriter(TPixelFormat::pf16bit, {}).Write(&green, 1, row + 2);
  PixelRowWriter(TPixelFormat::pf16bit, {}).Write(&white, 1, row + 4);
  EXPECT_EQ(ReadPackedPixel(TPixelFormat::pf15bit, row, 0), 0x03E0u);
  EXPECT_EQ(ReadPackedPixel(TPixelFormat::pf16bit, row + 2, 0), 0x07E0u);
  EXPECT_EQ(row[4], 0xFF);
  EXPECT_EQ(row[5], 0xFF);
}

TEST(PixelRows, ReaderStartsAtTheGivenPixel) {
  const std::uint8_t row[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  TRGBQuad out[2];
  PixelRowReader(TPixelFormat::pf24bit, {}).Read(row, 1, 2, out);
  EXPECT_EQ(out[0], (TRGBQuad{4, 5, 6, 0}));
  EXPECT_EQ(out[1], (TRGBQuad{7, 8, 9, 0}));
}

TEST(PixelRows, IndicesOutsideThePaletteReadBlack) {
  const std::vector<TRGBQuad> palette = {{9, 9, 9, 0}};
  const std::uint8_t row[] = {0, 7};
  TRGBQuad out[2];
  PixelRowReader(TPixelFormat::pf8bit, palette).Read(row, 0, 2, out);
  EXPECT_EQ(out[0], (TRGBQuad{9, 9, 9, 0}));
  EXPECT_EQ(out[1], (TRGBQuad{}));
}

TEST(PixelRows, WriterWithoutPaletteUsesTheDepthsDefault) {
  const TRGBQuad colours[] = {{255, 255, 255, 0}, {0, 0, 200, 0}, {10, 10, 10, 0}};
  std::uint8_t mono[4] = {};
  PixelRowWriter(TPixelFormat::pf1bit, {}).Write(colours, 3, mono);
  EXPECT_EQ(mono[0], 0x80);  // white, then black twice
  std::uint8_t four[4] = {};
  PixelRowWriter(TPixelFormat::pf4bit, {}).Write(colours, 3, four);
  EXPECT_EQ(four[0], 0xF9);  // white 15, red 9
  EXPECT_EQ(four[1] >> 4, 0);
}

TEST(PixelRows, WriterPicksOnlyEntriesTheDepthAddresses) {
  std::vector<TRGBQuad> palette(16, TRGBQuad{0, 0, 0, 0});
  palette[1] = {0, 0, 250, 0};
  palette[5] = {255, 0, 0, 0};  // blue, out of reach of 1 bit per pixel
  const TRGBQuad blue{255, 0, 0, 0};
  std::uint8_t row[4] = {0xFF};
  PixelRowWriter(TPixelFormat::pf1bit, palette).Write(&blue, 1, row);
  EXPECT_EQ(ReadPackedPixel(TPixelFormat::pf1bit, row, 0), 0u);
}

}  // namespace
}  // namespace pxv
