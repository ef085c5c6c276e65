#include "input/plugin_picture.h"

#include <gtest/gtest.h>

#include <utility>

#include "plugin_blocks.h"

namespace pxv {
namespace {

using test::Bytes;
using test::InfoBlock;

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes GreyTable(int entries) {
  Bytes out;
  for (int i = 0; i < entries; ++i) out.insert(out.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  return out;
}

// A BITMAPV5HEADER-sized info block: the masks stand inside the header.
Bytes V5InfoBlock(int width, int height, int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  Bytes out = InfoBlock(width, height, bits, 3, 0, {r, g, b, 0});
  out[0] = 124;
  out.resize(124, 0);
  return out;
}

struct ValidCase {
  const char* name;
  Bytes info;
  Bytes pixels;
  TPixelFormat format;
  std::size_t paletteSize;
  std::vector<std::pair<TPoint, TColor>> expected;
};

void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class ValidBlocks : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidBlocks, GiveTheirPicture) {
  const ValidCase& c = GetParam();
  TBitmap target(7, 7, TPixelFormat::pf8bit);
  ASSERT_TRUE(PictureFromPlugInBlocks(c.info.data(), c.info.size(), c.pixels.data(), c.pixels.size(), target));
  EXPECT_EQ(target.PixelFormat(), c.format);
  EXPECT_EQ(target.Palette().size(), c.paletteSize);
  for (const auto& [at, colour] : c.expected)
    EXPECT_EQ(target.GetPixel(at.X, at.Y), colour) << "at " << at.X << "," << at.Y;
}

const TColor kWhite = RGB(255, 255, 255);

INSTANTIATE_TEST_SUITE_P(
    PlugInPicture, ValidBlocks,
    ::testing::Values(
        ValidCase{"OneBitBottomUp", Concat(InfoBlock(2, 2, 1), {0, 0, 0, 0, 255, 255, 255, 0}),
                  {0x80, 0, 0, 0, 0x40, 0, 0, 0}, TPixelFormat::pf1bit, 2,
                  {{{0, 1}, kWhite}, {{1, 0}, kWhite}, {{0, 0}, clBlack}, {{1, 1}, clBlack}}},
        ValidCase{"FourBitWithShortTable", Concat(InfoBlock(2, 1, 4, 0, 3), GreyTable(3)), {0x12, 0, 0, 0},
                  TPixelFormat::pf4bit, 3, {{{0, 0}, RGB(1, 1, 1)}, {{1, 0}, RGB(2, 2, 2)}}},
        ValidCase{"EightBitTopDown", Concat(InfoBlock(2, -2, 8), GreyTable(256)), {1, 2, 0, 0, 3, 4, 0, 0},
                  TPixelFormat::pf8bit, 256, {{{0, 0}, RGB(1, 1, 1)}, {{1, 1}, RGB(4, 4, 4)}}},
        ValidCase{"SixteenBits555", InfoBlock(2, 1, 16), {0x00, 0x7C, 0x1F, 0x00}, TPixelFormat::pf24bit, 0,
                  {{{0, 0}, RGB(255, 0, 0)}, {{1, 0}, RGB(0, 0, 255)}}},
        ValidCase{"SixteenBits565Masks", InfoBlock(1, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}), {0xE0, 0x07, 0, 0},
                  TPixelFormat::pf24bit, 0, {{{0, 0}, RGB(0, 255, 0)}}},
        ValidCase{"TwentyFourBottomUp", InfoBlock(1, 2, 24), {1, 2, 3, 0, 4, 5, 6, 0}, TPixelFormat::pf24bit, 0,
                  {{{0, 0}, RGB(6, 5, 4)}, {{0, 1}, RGB(3, 2, 1)}}},
        ValidCase{"TwentyFourTopDown", InfoBlock(1, -2, 24), {1, 2, 3, 0, 4, 5, 6, 0}, TPixelFormat::pf24bit, 0,
                  {{{0, 0}, RGB(3, 2, 1)}, {{0, 1}, RGB(6, 5, 4)}}},
        ValidCase{"ThirtyTwoBits", InfoBlock(1, 1, 32), {10, 20, 30, 99}, TPixelFormat::pf24bit, 0,
                  {{{0, 0}, RGB(30, 20, 10)}}},
        ValidCase{"ThirtyTwoBitsMasksInV5Header", V5InfoBlock(1, 1, 32, 0xFF, 0xFF00, 0xFF0000), {10, 20, 30, 0},
                  TPixelFormat::pf24bit, 0, {{{0, 0}, RGB(10, 20, 30)}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
  const char* name;
  Bytes info;
  Bytes pixels;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidBlocks : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBlocks, AreRefusedAndLeaveTheTarget) {
  const InvalidCase& c = GetParam();
  TBitmap target(7, 5, TPixelFormat::pf4bit);
  EXPECT_FALSE(PictureFromPlugInBlocks(c.info.data(), c.info.size(), c.pixels.data(), c.pixels.size(), target));
  EXPECT_EQ(target.Width(), 7);
  EXPECT_EQ(target.Height(), 5);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf4bit);
}

Bytes WithHeaderSize(Bytes info, std::uint8_t size) {
  info[0] = size;
  return info;
}

INSTANTIATE_TEST_SUITE_P(
    PlugInPicture, InvalidBlocks,
    ::testing::Values(
        InvalidCase{"InfoShorterThanAHeader", Bytes(39, 0), Bytes(16)},
        InvalidCase{"HeaderSizeBeyondTheBlock", WithHeaderSize(InfoBlock(1, 1, 24), 44), Bytes(16)},
        InvalidCase{"HeaderSizeTooSmall", WithHeaderSize(InfoBlock(1, 1, 24), 12), Bytes(16)},
        InvalidCase{"ZeroWidth", InfoBlock(0, 1, 24), Bytes(16)},
        InvalidCase{"NegativeWidth", InfoBlock(-1, 1, 24), Bytes(16)},
        InvalidCase{"ZeroHeight", InfoBlock(1, 0, 24), Bytes(16)},
        InvalidCase{"MostNegativeHeight", InfoBlock(1, INT32_MIN, 24), Bytes(16)},
        InvalidCase{"TwoBitsPerPixel", Concat(InfoBlock(1, 1, 2), GreyTable(4)), Bytes(16)},
        InvalidCase{"RunLengthEncoded", Concat(InfoBlock(1, 1, 8, 1), GreyTable(256)), Bytes(16)},
        InvalidCase{"CompressedTrueColour", InfoBlock(1, 1, 24, 4), Bytes(16)},
        InvalidCase{"ColourTableCutShort", Concat(InfoBlock(1, 1, 8), GreyTable(10)), Bytes(16)},
        InvalidCase{"HugeColourCount", Concat(InfoBlock(1, 1, 8, 0, 0xFFFFFFFF), GreyTable(256)), Bytes(16)},
        InvalidCase{"MasksMissing", InfoBlock(1, 1, 16, 3), Bytes(16)},
        InvalidCase{"PixelBlockOneByteShort", InfoBlock(3, 3, 24), Bytes(35)},
        InvalidCase{"HugePictureTinyBlock", InfoBlock(0x7FFFFFFF, -0x7FFFFFFF, 32), Bytes(16)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlugInPicture, MissingBlocksAreRefused) {
  const Bytes info = InfoBlock(1, 1, 24);
  const Bytes pixels(4);
  TBitmap target;
  EXPECT_FALSE(PictureFromPlugInBlocks(nullptr, 40, pixels.data(), pixels.size(), target));
  EXPECT_FALSE(PictureFromPlugInBlocks(info.data(), info.size(), nullptr, 4, target));
}

}  // namespace
}  // namespace pxv
