// The MAG writer's and reader's edge cases: depth and width normalisation,
// flags of identical rows and of the first row, comment padding, x start
// rounding, repeatable saves and the fixed error messages.
#include <gtest/gtest.h>

#include "formats/mag_errors.h"
#include "formats/mag_picture.h"
#include "mag_test_support.h"
#include "platform/halftone_palette.h"

namespace pxv {
namespace {

using test::Bytes;

struct NormaliseCase {
  const char* name;
  TPixelFormat format;
  int width;
  int height;
  int storedWidth;
  std::uint8_t screenMode;
  std::uint32_t flagASize;
};

class MagNormalise : public testing::TestWithParam<NormaliseCase> {};

// Colours every pixel format keeps exactly and both fixed palettes hold.
TColor TestColour(TPixelFormat format, int x, int y) {
  static constexpr TColor kColours[] = {clBlack, clWhite, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                        RGB(255, 255, 0)};
  const int count = format == TPixelFormat::pf1bit ? 2 : 6;
  return kColours[(x * 7 + y * 3) % count];
}

TEST_P(MagNormalise, StoresTheRoundedWidthWithWhiteColumns) {
  const NormaliseCase& c = GetParam();
  TBitmap source(c.width, c.height, c.format);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) source.SetPixel(x, y, TestColour(c.format, x, y));

  TMagPicture picture;
  picture.Assign(source);
  EXPECT_EQ(picture.Width(), c.storedWidth);
  EXPECT_EQ(picture.ColourMode(), c.screenMode == 0x80 ? 1 : 0);
  const Bytes file = test::SaveMag(picture);
  const std::size_t hs = test::HeaderStartOf(file);
  EXPECT_EQ(file.at(hs + 3), c.screenMode);
  EXPECT_EQ(test::U16At(file, hs + 8), c.storedWidth - 1);  // x end
  EXPECT_EQ(test::U32At(file, hs + 16) - test::U32At(file, hs + 12), c.flagASize);

  TMagPicture loaded;
  test::LoadMag(loaded, file);
  const TBitmap& bitmap = loaded.Bitmap();
  ASSERT_EQ(bitmap.Width(), c.storedWidth);
  ASSERT_EQ(bitmap.Height(), c.height);
  EXPECT_EQ(bitmap.PixelFormat(), c.screenMode == 0x80 ? TPixelFormat::pf8bit : TPixelFormat::pf4bit);
  if (c.format == TPixelFormat::pf1bit) {
    const auto& standard = StandardPalette16();
    EXPECT_TRUE(std::equal(standard.begin(), standard.end(), bitmap.Palette().begin()));
  }
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.storedWidth; ++x)
      ASSERT_EQ(bitmap.GetPixel(x, y), x < c.width ? TestColour(c.format, x, y) : clWhite) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MagNormalise,
    testing::Values(NormaliseCase{"Width10At24Bits", TPixelFormat::pf24bit, 10, 3, 12, 0x80, 2},
                    NormaliseCase{"Width100At4Bits", TPixelFormat::pf4bit, 100, 100, 104, 0x00, 164},
                    NormaliseCase{"Width5At1Bit", TPixelFormat::pf1bit, 5, 2, 8, 0x00, 2},
                    NormaliseCase{"Width7At8Bits", TPixelFormat::pf8bit, 7, 1, 8, 0x80, 2},
                    NormaliseCase{"Width9At32Bits", TPixelFormat::pf32bit, 9, 5, 12, 0x80, 2},
                    NormaliseCase{"Width16At15Bits", TPixelFormat::pf15bit, 16, 4, 16, 0x80, 2},
                    NormaliseCase{"Width3At16BitsDevice", TPixelFormat::pfDevice, 3, 70, 4, 0x80, 10}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

TEST(MagFlags, IdenticalRowsCostNothingFromTheThirdRow) {
  TBitmap bitmap = test::RandomMagPicture(64, 20, TPixelFormat::pf8bit, 5);
  for (int y = 1; y < bitmap.Height(); ++y) std::copy_n(bitmap.ScanLine(0), bitmap.RowBytes(), bitmap.ScanLine(y));
  const test::ReferenceRead r = test::ReadReference(test::EncodeBitmap(bitmap));
  ASSERT_EQ(r.flags.size(), 20u);
  for (std::size_t x = 0; x < r.flags[0].size(); ++x)
    EXPECT_EQ(r.flags[1][x], r.flags[0][x] == 0 ? 4 : r.flags[0][x]) << "unit " << x;
  for (std::size_t y = 2; y < r.flags.size(); ++y) {
    EXPECT_EQ(r.flags[y], r.flags[y - 1]);
    EXPECT_EQ(r.flagBPerRow[y], 0u);
    EXPECT_EQ(r.literalsPerRow[y], 0u);
  }
}

TEST(MagFlags, FirstRowCopiesOnlyFromTheLeftAndFirstUnitsOnlyFromAbove) {
  for (const TPixelFormat format : {TPixelFormat::pf4bit, TPixelFormat::pf8bit}) {
    const test::ReferenceRead r = test::ReadReference(test::EncodeBitmap(test::RepeatingMagPicture(96, 40, format, 3)));
    for (const int v : r.flags.at(0)) EXPECT_TRUE(v >= 0 && v <= 3) << v;
    for (const auto& row : r.flags) {
      const int v = row.at(0);
      EXPECT_TRUE(v == 0 || v == 4 || v == 6 || v == 9 || v == 12 || v == 15) << v;
    }
  }
}

struct CommentCase {
  const char* name;
  const char* comment;
  std::size_t headerStart;
  const char* kept;
};

class MagComment : public testing::TestWithParam<CommentCase> {};

TEST_P(MagComment, HeaderStartsAtAnEvenOffset) {
  const CommentCase& c = GetParam();
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(8, 1, TPixelFormat::pf4bit, 1));
  picture.SetComment(c.comment);
  const Bytes file = test::SaveMag(picture);
  EXPECT_EQ(test::HeaderStartOf(file), c.headerStart);
  EXPECT_EQ(picture.Comment(), c.kept);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.Comment(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagComment,
                         testing::Values(CommentCase{"Even", "ab", 36, "ab "}, CommentCase{"Odd", "abc", 36, "abc"},
                                         CommentCase{"Empty", "", 34, " "},
                                         CommentCase{"Default", "Pixvane MAG Ver 1.01", 54, "Pixvane MAG Ver 1.01 "},
                                         CommentCase{"ShiftJisEven", "テスト", 40, "テスト "}),
                         [](const testing::TestParamInfo<CommentCase>& info) { return std::string(info.param.name); });

TEST(MagXStart, ReadRoundsDownAndCountsTheWidthFromThere) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(16, 3, TPixelFormat::pf4bit, 9));
  picture.SetXStart(8);
  Bytes file = test::SaveMag(picture);
  const std::size_t hs = test::HeaderStartOf(file);
  ASSERT_EQ(test::U16At(file, hs + 8), 23);
  test::PutU16At(file, hs + 4, 13);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.XStart(), 8);
  EXPECT_EQ(loaded.Width(), 16);
  EXPECT_EQ(test::RowsOf(loaded.Bitmap()), test::RowsOf(picture.Bitmap()));
}

TEST(MagXStart, AnUnalignedStartOfTheObjectStillWritesItsWidth) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(16, 3, TPixelFormat::pf4bit, 9));
  picture.SetXStart(13);
  const Bytes file = test::SaveMag(picture);
  const std::size_t hs = test::HeaderStartOf(file);
  EXPECT_EQ(test::U16At(file, hs + 4), 13);
  EXPECT_EQ(test::U16At(file, hs + 8), 23);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.Width(), 16);
}

TEST(MagSave, TwoSavesWithoutAChangeAreByteForByteEqual) {
  TMagPicture picture;
  picture.Assign(test::RepeatingMagPicture(40, 30, TPixelFormat::pf8bit, 2));
  const Bytes first = test::SaveMag(picture);
  const auto encoded = picture.Data();
  EXPECT_FALSE(picture.Modified());
  const Bytes second = test::SaveMag(picture);
  EXPECT_EQ(first, second);
  EXPECT_EQ(picture.Data(), encoded) << "the second save encodes again";

  TMagPicture loaded;
  test::LoadMag(loaded, first);
  EXPECT_TRUE(loaded.Modified());
  EXPECT_EQ(test::SaveMag(loaded), first);
}

TEST(MagErrors, WrongSignature) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(8, 2, TPixelFormat::pf4bit, 1));
  Bytes file = test::SaveMag(picture);
  file[5] = '1';
  try {
    test::LoadMag(picture, file);
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(dynamic_cast<const EMagError*>(&e), nullptr);
    EXPECT_STREQ(e.what(), "MAG image error:is not MAG.");
  }
  EXPECT_TRUE(picture.Empty());
  EXPECT_TRUE(picture.Bitmap().Empty());
}

TEST(MagErrors, SavingWithoutAPicture) {
  TMagPicture picture;
  TMemoryStream stream;
  try {
    picture.SaveToStream(stream);
    FAIL() << "no error";
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_NE(dynamic_cast<const EInvalidMagOperation*>(&e), nullptr);
    EXPECT_STREQ(e.what(), "MAG invaild operation:not have DIB");
  }
  EXPECT_EQ(stream.Size(), 0u);
}

TEST(MagErrors, SizesBeyondTheLastColumnOrRow) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(8, 2, TPixelFormat::pf8bit, 1));
  picture.SetXStart(10);
  picture.SetYStart(65000);
  EXPECT_THROW(picture.SetWidth(65526), EInvalidMagOperation);
  EXPECT_THROW(picture.SetHeight(536), EInvalidMagOperation);
  EXPECT_EQ(picture.Width(), 8);
  EXPECT_EQ(picture.Height(), 2);
  try {
    picture.SetHeight(1000);
  } catch (const EInvalidMagOperation& e) {
    EXPECT_STREQ(e.what(), "MAG invaild operation:range over");
  }
  picture.SetHeight(535);
  EXPECT_EQ(picture.Height(), 535);
}

TEST(MagErrors, PicturesWiderThanTheHeaderCanSayAreNotWritten) {
  TMagPicture picture;
  picture.Assign(TBitmap(65536, 1, TPixelFormat::pf8bit));
  TMemoryStream fits;
  picture.SaveToStream(fits);  // x end 65535
  picture.SetXStart(4);
  picture.SetModified(true);
  TMemoryStream stream;
  EXPECT_THROW(picture.SaveToStream(stream), EInvalidMagOperation);
  EXPECT_EQ(stream.Size(), 0u);
}

}  // namespace
}  // namespace pxv
