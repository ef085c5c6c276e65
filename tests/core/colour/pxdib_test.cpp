// TPxDIB as an object: defaults, shared storage, size and depth, pixels,
// colours and palette, notifications.
#include <gtest/gtest.h>

#include "bmp_test_files.h"

namespace pxv {
namespace {

using test::MakeBlank;
using test::MessageOf;

TEST(PxDIB, StartsAsOneBlackPixelOf8Bits) {
  TPxDIB dib;
  EXPECT_EQ(dib.Width(), 1);
  EXPECT_EQ(dib.Height(), 1);
  EXPECT_EQ(dib.BitCount(), 8);
  EXPECT_EQ(dib.PixelFormat(), TPxPixelFormat::pxPf8Bit);
  EXPECT_FALSE(dib.Empty());
  EXPECT_TRUE(dib.UseFMO());
  EXPECT_EQ(dib.ReduceQuality, TPxReduceQuality::rqLow);
  EXPECT_EQ(dib.MonoKeyColor, clWhite);
  EXPECT_EQ(dib.HalftoneDisplay(), THalftoneDisplay::hdNone);
  const TBitmapInfoHeader& header = dib.InternalDIB().Image().Header;
  EXPECT_EQ(header.biClrUsed, 256u);
  EXPECT_EQ(header.biXPelsPerMeter, 3780);
  EXPECT_EQ(dib.Colors(255), clBlack);
  EXPECT_EQ(dib.Pixels(0, 0), 0u);
  EXPECT_EQ(dib.InternalDIB().RefCount, 1);
}

TEST(PxDIB, HeapMemoryWhenTheDefaultSaysSo) {
  PxDIBUseFMODefault = false;
  TPxDIB dib;
  PxDIBUseFMODefault = true;
  EXPECT_FALSE(dib.UseFMO());
  dib.SetWidth(20);
  EXPECT_FALSE(dib.UseFMO());  // a new storage takes the object's setting
}

TEST(PxDIB, CopiesShareUntilOneIsWritten) {
  TPxDIB a, b;
  MakeBlank(a, 3, 2, 24);
  a.SetPixels(1, 1, RGB(1, 2, 3));
  a.ReduceQuality = TPxReduceQuality::rqHigh;
  a.MonoKeyColor = clBlue;
  b.Assign(a);
  EXPECT_EQ(&b.InternalDIB(), &a.InternalDIB());
  EXPECT_EQ(a.InternalDIB().RefCount, 2);
  EXPECT_EQ(b.ReduceQuality, TPxReduceQuality::rqHigh);
  EXPECT_EQ(b.MonoKeyColor, clBlue);

  b.SetPixels(1, 1, RGB(9, 9, 9));
  EXPECT_NE(&b.InternalDIB(), &a.InternalDIB());
  EXPECT_EQ(a.InternalDIB().RefCount, 1);
  EXPECT_EQ(b.InternalDIB().RefCount, 1);
  EXPECT_EQ(a.Pixels(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(b.Pixels(1, 1), RGB(9, 9, 9));
}

TEST(PxDIB, EveryWriterUnshares) {
  const std::vector<std::pair<const char*, std::function<void(TPxDIB&)>>> writers = {
      {"colour", [](TPxDIB& d) { d.SetColors(3, clWhite); }},
      {"palette", [](TPxDIB& d) { d.SetPalette(nullptr); }},
      {"pixel format", [](TPxDIB& d) { d.SetPixelFormat(TPxPixelFormat::pxPf24Bit); }},
      {"width", [](TPxDIB& d) { d.SetWidth(7); }},
  };
  for (const auto& [name, write] : writers) {
    TPxDIB a, b;
    a.SetColors(3, RGB(5, 5, 5));
    b.Assign(a);
    write(b);
    EXPECT_EQ(a.InternalDIB().RefCount, 1) << name;
    EXPECT_EQ(a.Colors(3), RGB(5, 5, 5)) << name;
    EXPECT_EQ(a.PixelFormat(), TPxPixelFormat::pxPf8Bit) << name;
  }
}

TEST(PxDIB, DestroyingACopyReleasesItsShare) {
  TPxDIB a;
  {
    TPxDIB b;
    b.Assign(a);
    EXPECT_EQ(a.InternalDIB().RefCount, 2);
  }
  EXPECT_EQ(a.InternalDIB().RefCount, 1);
}

TEST(PxDIB, AssigningItselfOrNil) {
  TPxDIB dib;
  dib.SetWidth(5);
  dib.Assign(dib);
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.InternalDIB().RefCount, 1);
  dib.Assign(nullptr);
  EXPECT_EQ(dib.Width(), 1);
  EXPECT_EQ(dib.BitCount(), 8);
}

TEST(PxDIB, EqualWidthKeepsThePixelsAnotherBlanksThem) {
  TPxDIB dib;
  MakeBlank(dib, 4, 3, 8);
  dib.SetPalette(std::make_shared<const std::vector<TRGBQuad>>(16, QuadOf(clWhite)));
  dib.SetPixels(2, 1, 9);
  dib.SetWidth(4);
  EXPECT_EQ(dib.Pixels(2, 1), 9u);
  dib.SetWidth(5);
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.Height(), 3);
  EXPECT_EQ(dib.Pixels(2, 1), 0u);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 16u);  // count kept, colours zero
  EXPECT_EQ(dib.Colors(0), clBlack);
}

TEST(PxDIB, BitCountChangeMakesABlankTableOfItsDepth) {
  TPxDIB dib;
  MakeBlank(dib, 6, 2, 4);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 16u);
  dib.SetBitCount(24);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 0u);
  EXPECT_EQ(dib.Width(), 6);
  EXPECT_EQ(dib.Palette(), nullptr);
  dib.SetBitCount(1);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 2u);
}

TEST(PxDIB, InvalidParametersAreRefused) {
  TPxDIB dib;
  EXPECT_EQ(MessageOf<EPxDIBInvalidDIBPara>([&] { dib.SetWidth(0); }), "TPxDIB.SetWidth: Invalid Width");
  EXPECT_THROW(dib.SetHeight(0), EPxDIBInvalidDIBPara);
  EXPECT_EQ(MessageOf<EPxDIBInvalidDIBPara>([&] { dib.SetBitCount(16); }),
            "TPxDIB.SetBitCount: Invalid BitCount");
  TPxInternalDIB storage(false);
  // Width, height, colours, bits (an array, not bindings: clang 14 lambdas cannot capture those).
  for (const auto& p : {std::array{0, 1, 0, 8}, std::array{1, 0, 0, 8}, std::array{1, 1, 257, 8},
                        std::array{1, 1, -1, 8}, std::array{1, 1, 0, 32}})
    EXPECT_EQ(MessageOf<EPxDIBInvalidDIBPara>([&] { storage.CreateDIB(p[0], p[1], p[2], p[3]); }),
              "TPxInternalDIB.CreateDIB: Invalid Parameters");
  storage.CreateDIB(3, -2, 2, 1);
  EXPECT_EQ(storage.Image().Header.biHeight, -2);
  EXPECT_EQ(storage.Image().Pixels.Size(), 8u);
}

struct TPixelCase {
  const char* name;
  int bits;
  std::uint32_t written;
  std::uint32_t read;
};

class PixelValueTest : public testing::TestWithParam<TPixelCase> {};

TEST_P(PixelValueTest, StoresWhatTheDepthHolds) {
  TPxDIB dib;
  MakeBlank(dib, 9, 3, GetParam().bits);
  dib.SetPixels(8, 2, GetParam().written);
  dib.SetPixels(7, 2, 0);
  EXPECT_EQ(dib.Pixels(8, 2), GetParam().read);
  EXPECT_EQ(dib.Pixels(7, 2), 0u);
  EXPECT_EQ(dib.Pixels(8, 1), 0u);
  // Bottom-up storage: the last row from the top is the first in the block.
  const std::uint8_t* first = dib.InternalDIB().Image().Pixels.Data();
  const std::size_t rowBytes = DIBRowBytes(9, GetParam().bits);
  EXPECT_NE(std::vector<std::uint8_t>(first, first + rowBytes), std::vector<std::uint8_t>(rowBytes, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PixelValueTest,
    testing::Values(TPixelCase{"OneBitAnyNonZeroSets", 1, 0x80, 1},
                    TPixelCase{"FourBitsLowNibble", 4, 0x3A, 0x0A},
                    TPixelCase{"EightBitsLowByte", 8, 0x1FE, 0xFE},
                    TPixelCase{"TwentyFourBitsColour", 24, RGB(10, 20, 30), RGB(10, 20, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PxDIB, PixelPositionsOutsideThePictureAreRefused) {
  TPxDIB dib;
  MakeBlank(dib, 4, 2, 8);
  const char* get = "TPxDIB.GetPixels: Pixel Position is Out of Range";
  const char* set = "TPxDIB.SetPixels: Pixel Position is Out of Range";
  EXPECT_EQ(MessageOf<EPxDIBPixelPositionRange>([&] { dib.Pixels(4, 0); }), get);
  EXPECT_EQ(MessageOf<EPxDIBPixelPositionRange>([&] { dib.Pixels(0, -1); }), get);
  EXPECT_EQ(MessageOf<EPxDIBPixelPositionRange>([&] { dib.Pixels(0, 2); }), get);
  EXPECT_EQ(MessageOf<EPxDIBPixelPositionRange>([&] { dib.SetPixels(-1, 0, 1); }), set);
}

TEST(PxDIB, CompressedPixelsAreABadTypeBeforeThePosition) {
  test::TBmpFile file;
  file.bits = 8;
  file.compression = BI_RLE8;
  file.width = 2;
  file.height = 1;
  file.clrUsed = 2;
  file.colours = {0, 0xFFFFFF};
  file.pixels = {2, 1, 0, 1};
  TPxDIB dib;
  test::LoadBytes(dib, file.Bytes());
  EXPECT_EQ(MessageOf<EPxDIBBadDIBType>([&] { dib.Pixels(dib.Width(), 0); }),
            "TPxDIB.GetPixels: Bad DIB Type");
  EXPECT_EQ(MessageOf<EPxDIBBadDIBType>([&] { dib.SetPixels(0, 0, 1); }),
            "TPxDIB.SetPixels: Bad DIB Type");
}

TEST(PxDIB, ColourEntries) {
  TPxDIB dib;
  dib.SetColors(255, 0xFF102030);  // the top byte is dropped
  EXPECT_EQ(dib.Colors(255), 0x00102030u);
  EXPECT_EQ(dib.InternalDIB().Image().Colors[255].rgbReserved, 0);
  EXPECT_EQ(MessageOf<EPxDIBPaletteIndexRange>([&] { dib.Colors(256); }),
            "TPxDIB.GetColors: Palette Index is Out of Range");
  EXPECT_THROW(dib.Colors(-1), EPxDIBPaletteIndexRange);
  EXPECT_THROW(dib.SetColors(256, clWhite), EPxDIBPaletteIndexRange);
}

TEST(PxDIB, PaletteFollowsTheColourTable) {
  TPxDIB dib;
  dib.SetColors(1, RGB(1, 2, 3));
  const TPxPalette palette = dib.Palette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->size(), 256u);
  EXPECT_EQ((*palette)[1], QuadOf(RGB(1, 2, 3)));
  EXPECT_EQ(dib.Palette(), palette);  // built once
  dib.SetColors(1, RGB(4, 5, 6));
  EXPECT_EQ((*dib.Palette())[1], QuadOf(RGB(4, 5, 6)));  // rebuilt after a change
}

TEST(PxDIB, SettingAPaletteAdoptsIt) {
  TPxDIB dib;
  auto given = std::make_shared<const std::vector<TRGBQuad>>(
      std::vector<TRGBQuad>{QuadOf(clWhite), {1, 2, 3, 99}});
  dib.SetPalette(given);
  EXPECT_EQ(dib.Palette(), given);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 2u);
  EXPECT_EQ(dib.Colors(1), RGB(3, 2, 1));
  EXPECT_EQ(dib.InternalDIB().Image().Colors[1].rgbReserved, 0);

  EXPECT_EQ(MessageOf<EPxDIBInvalidPalette>(
                [&] { dib.SetPalette(std::make_shared<const std::vector<TRGBQuad>>()); }),
            "TPxDIB.SetPalette: Invalid Palette");
  auto large = std::make_shared<const std::vector<TRGBQuad>>(300, QuadOf(clWhite));
  dib.SetPalette(large);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 256u);
  dib.SetPalette(nullptr);
  EXPECT_EQ(dib.InternalDIB().Image().Header.biClrUsed, 0u);
  EXPECT_EQ(dib.Palette(), nullptr);
}

TEST(PxDIB, HalftoneDisplayAnswersItsOwnPalette) {
  TPxDIB dib;
  int changes = 0;
  dib.OnChange = [&](TPxGraphic&) { ++changes; };
  dib.SetHalftoneDisplay(THalftoneDisplay::hdColor);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dib.PaletteModified());
  ASSERT_EQ(dib.Palette()->size(), 215u);
  EXPECT_EQ(dib.Palette()->at(214), QuadOf(RGB(128, 128, 128)));
  dib.SetHalftoneDisplay(THalftoneDisplay::hdMono);
  EXPECT_EQ(*dib.Palette(), (std::vector<TRGBQuad>{QuadOf(clBlack), QuadOf(clWhite)}));
  dib.SetHalftoneDisplay(THalftoneDisplay::hdMono);
  EXPECT_EQ(changes, 2);  // an equal value changes nothing
  dib.SetHalftoneDisplay(THalftoneDisplay::hdNone);
  EXPECT_EQ(dib.Palette()->size(), 256u);
}

TEST(PxDIB, ReplacingTheStorageNotifiesAndMarksThePalette) {
  TPxDIB dib;
  int changes = 0;
  dib.OnChange = [&](TPxGraphic& sender) {
    EXPECT_EQ(&sender, &dib);
    ++changes;
  };
  dib.SetWidth(3);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dib.PaletteModified());
  EXPECT_FALSE(dib.InternalDIB().PaletteChanged);  // consumed
  dib.SetPaletteModified(false);
  test::LoadBytes(dib, test::SavedBytes(dib));
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(dib.PaletteModified());
}

TEST(PxDIB, UpdatePaletteNeedsAnUnsharedStorage) {
  TPxDIB a, b;
  b.Assign(a);
  EXPECT_EQ(MessageOf<EAssertionFailed>([&] { b.UpdatePaletteModified(); })
                .rfind("TPxDIB.UpdatePaletteModified RefCount Must be 1", 0),
            0u);
}

}  // namespace
}  // namespace pxv
