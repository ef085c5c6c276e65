// Pictures written by the MAG encoder read back unchanged, and the files are
// sound for any reader: header offsets and sizes agree with the areas written,
// and a plain unit-by-unit reading of the format finds the same pixels.
#include <gtest/gtest.h>

#include "formats/mag_encoder.h"
#include "formats/mag_normalise.h"
#include "formats/mag_picture.h"
#include "mag_test_support.h"
#include "platform/canvas.h"

namespace pxv {
namespace {

using test::Bytes;

enum class Content { Random, Repeating };

struct RoundTripCase {
  TPixelFormat format;
  int width;
  int height;
  Content content;
};

std::string CaseName(const testing::TestParamInfo<RoundTripCase>& info) {
  const RoundTripCase& c = info.param;
  return std::string(c.format == TPixelFormat::pf8bit ? "Colours256_" : "Colours16_") + std::to_string(c.width) +
         "x" + std::to_string(c.height) + (c.content == Content::Random ? "_Random" : "_Repeating");
}

// The layout a writer must produce, checked field by field against the areas.
void ExpectSoundFile(const Bytes& file, const test::ReferenceRead& r) {
  ASSERT_GE(file.size(), 32u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 12), "MAKI02  PXVN");
  EXPECT_EQ(file[12], ' ');
  EXPECT_EQ(file[31], ' ');
  const std::size_t hs = test::HeaderStartOf(file);
  EXPECT_EQ(hs % 2, 0u);
  const std::uint32_t colours = r.colours256 ? 256 : 16;
  const std::uint32_t flagA = test::U32At(file, hs + 12);
  const std::uint32_t flagB = test::U32At(file, hs + 16);
  const std::uint32_t flagBSize = test::U32At(file, hs + 20);
  const std::uint32_t pixels = test::U32At(file, hs + 24);
  const std::uint32_t pixelSize = test::U32At(file, hs + 28);
  EXPECT_EQ(flagA, 32 + 3 * colours);
  const std::uint64_t flagBytes = std::uint64_t(r.colours256 ? r.width / 4 : r.width / 8) * std::uint64_t(r.height);
  const std::uint64_t flagABytes = (flagBytes + 7) / 8;
  EXPECT_EQ(flagB - flagA, flagABytes + flagABytes % 2);
  EXPECT_EQ(flagBSize % 2, 0u);
  EXPECT_EQ(flagBSize, r.flagBUsed + r.flagBUsed % 2) << "flag B holds exactly the differences and its padding";
  EXPECT_EQ(pixels, flagB + flagBSize);
  EXPECT_EQ(pixelSize, r.pixelBytesUsed) << "pixel data holds exactly the literal units";
  EXPECT_EQ(hs + pixels + pixelSize, file.size());
  for (int b = 0; b < 6; ++b) EXPECT_EQ(file[hs + b], b == 3 ? file[hs + 3] : 0);
  EXPECT_EQ(file[hs + 3] & 0x7F, 0);
}

class MagRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(MagRoundTrip, PixelsAndPaletteComeBack) {
  const RoundTripCase& c = GetParam();
  const unsigned seed = unsigned(c.width * 131 + c.height);
  const TBitmap source = c.content == Content::Random ? test::RandomMagPicture(c.width, c.height, c.format, seed)
                                                      : test::RepeatingMagPicture(c.width, c.height, c.format, seed);
  const TBitmap expected = NormaliseForMag(source);
  const Bytes file = test::EncodeBitmap(source);

  const test::ReferenceRead reference = test::ReadReference(file);
  ASSERT_FALSE(testing::Test::HasFailure());
  ExpectSoundFile(file, reference);
  EXPECT_EQ(reference.rows, test::RowsOf(expected));

  TMagPicture loaded;
  test::LoadMag(loaded, file);
  const TBitmap& bitmap = loaded.Bitmap();
  EXPECT_EQ(bitmap.PixelFormat(), c.format);
  EXPECT_EQ(bitmap.Width(), expected.Width());
  EXPECT_EQ(test::RowsOf(bitmap), test::RowsOf(expected));
  EXPECT_TRUE(std::equal(source.Palette().begin(), source.Palette().end(), bitmap.Palette().begin(),
                         bitmap.Palette().end()));
  EXPECT_EQ(test::SaveMag(loaded), file) << "encoding the decoded picture again gives the same file";
}

std::vector<RoundTripCase> RoundTripCases() {
  const std::pair<int, int> sizes[] = {{4, 1}, {8, 2}, {13, 3}, {24, 16}, {40, 17}, {72, 33}, {100, 7}, {256, 64}};
  std::vector<RoundTripCase> cases;
  for (const TPixelFormat format : {TPixelFormat::pf4bit, TPixelFormat::pf8bit})
    for (const auto& [w, h] : sizes)
      for (const Content content : {Content::Random, Content::Repeating}) cases.push_back({format, w, h, content});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, MagRoundTrip, testing::ValuesIn(RoundTripCases()), CaseName);

class MagEveryFlag : public testing::TestWithParam<TPixelFormat> {};

TEST_P(MagEveryFlag, RepeatsAtEachCopyDistanceUseEveryFlagValue) {
  const TBitmap source = test::RepeatingMagPicture(128, 64, GetParam(), 11);
  const Bytes file = test::EncodeBitmap(source);
  const test::ReferenceRead r = test::ReadReference(file);
  for (int v = 0; v < 16; ++v) EXPECT_GT(r.flagUse[std::size_t(v)], 0) << "flag " << v;
  EXPECT_EQ(r.rows, test::RowsOf(source));
}

TEST_P(MagEveryFlag, StripesAndUniformAreasReadBack) {
  // Vertical stripes, horizontal bands and one flat area: long runs of the
  // same flags, carried over many rows.
  TBitmap source = test::RandomMagPicture(200, 90, GetParam(), 4);
  for (int y = 0; y < source.Height(); ++y) {
    std::uint8_t* row = source.ScanLine(y);
    for (std::size_t i = 0; i < source.RowBytes(); ++i) {
      if (y < 30) row[i] = std::uint8_t(i % 6 < 3 ? 0x11 : 0x22);
      else if (y < 60) row[i] = std::uint8_t((y / 5) * 0x13);
      else if (i < source.RowBytes() / 2) row[i] = 0x77;
    }
  }
  const Bytes file = test::EncodeBitmap(source);
  const test::ReferenceRead r = test::ReadReference(file);
  ExpectSoundFile(file, r);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(test::RowsOf(loaded.Bitmap()), test::RowsOf(source));
  EXPECT_LT(file.size(), source.DataSize() / 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, MagEveryFlag, testing::Values(TPixelFormat::pf4bit, TPixelFormat::pf8bit),
                         [](const testing::TestParamInfo<TPixelFormat>& info) {
                           return std::string(info.param == TPixelFormat::pf8bit ? "Colours256" : "Colours16");
                         });

TEST(MagRoundTrip, IdentificationFieldsComeBack) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(16, 4, TPixelFormat::pf8bit, 6));
  picture.SetUserName("ピクスベイン開発者");  // 9 characters, 18 Shift-JIS bytes
  picture.SetComment("猫の写真");
  picture.SetLine200(true);
  picture.SetXStart(40);
  picture.SetYStart(300);
  const Bytes file = test::SaveMag(picture);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.UserName(), "ピクスベイン開発者");
  EXPECT_EQ(loaded.Comment(), "猫の写真 ");
  EXPECT_TRUE(loaded.Line200());
  EXPECT_EQ(loaded.XStart(), 40);
  EXPECT_EQ(loaded.YStart(), 300);
  EXPECT_EQ(loaded.ColourMode(), 1);
  EXPECT_EQ(file[test::HeaderStartOf(file) + 3], 0x81);
}

TEST(MagRoundTrip, DefaultUserNameIsPaddedAndLongNamesAreCutBetweenCharacters) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(8, 1, TPixelFormat::pf4bit, 6));
  Bytes file = test::SaveMag(picture);
  EXPECT_EQ(std::string(file.begin() + 13, file.begin() + 31), ">?\?<              ");
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.UserName(), ">?\?<              ");

  picture.SetUserName("あいうえおかきくけこ");  // 20 bytes: the tenth character does not fit
  picture.SetModified(true);
  file = test::SaveMag(picture);
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.UserName(), "あいうえおかきくけ");
}

TEST(MagPicture, CopiesShareTheEncodedData) {
  TMagPicture original;
  test::LoadMag(original, test::EncodeBitmap(test::RandomMagPicture(16, 8, TPixelFormat::pf8bit, 8)));
  TMagPicture copy(original);
  EXPECT_EQ(copy.Data(), original.Data());
  EXPECT_EQ(copy.Data().use_count(), 3);
  EXPECT_EQ(test::RowsOf(copy.Bitmap()), test::RowsOf(original.Bitmap()));
  std::vector<TRGBQuad> palette(256, TRGBQuad{1, 2, 3, 0});
  copy.SetPalette(palette);
  EXPECT_NE(original.Palette(), copy.Palette());
  EXPECT_EQ(copy.Palette(), palette);
}

TEST(MagPicture, WidthIsRoundedUpToTheUnitOfTheColourMode) {
  TMagPicture picture;
  picture.Assign(test::RandomMagPicture(8, 2, TPixelFormat::pf4bit, 1));
  picture.SetWidth(13);
  EXPECT_EQ(picture.Width(), 16);
  picture.Assign(test::RandomMagPicture(8, 2, TPixelFormat::pf8bit, 1));
  picture.SetWidth(10);
  EXPECT_EQ(picture.Width(), 12);
  picture.SetHeight(5);
  const Bytes file = test::SaveMag(picture);
  TMagPicture loaded;
  test::LoadMag(loaded, file);
  EXPECT_EQ(loaded.Width(), 12);
  EXPECT_EQ(loaded.Height(), 5);
}

TEST(MagPicture, ChangesAreAnnouncedAndMarkTheObject) {
  TMagPicture picture;
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  EXPECT_TRUE(picture.Empty());
  picture.Assign(test::RandomMagPicture(8, 2, TPixelFormat::pf4bit, 1));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(picture.Empty());
  const Bytes before = test::SaveMag(picture);
  picture.SetPalette(std::vector<TRGBQuad>(16));
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(picture.Modified());
  EXPECT_NE(test::SaveMag(picture), before);
  test::LoadMag(picture, before);
  EXPECT_EQ(changes, 3);
  picture.Assign(TBitmap());
  EXPECT_TRUE(picture.Empty());
}

TEST(MagPicture, AssignToHandsOverTheBitmap) {
  TMagPicture picture;
  const TBitmap source = test::RandomMagPicture(24, 3, TPixelFormat::pf8bit, 2);
  test::LoadMag(picture, test::EncodeBitmap(source));
  TBitmap target(5, 5, TPixelFormat::pf24bit);
  picture.AssignTo(target);
  EXPECT_EQ(target.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(test::RowsOf(target), test::RowsOf(source));
}

TEST(MagPicture, DrawStretchesThePictureIntoTheRectangle) {
  TBitmap source(8, 2, TPixelFormat::pf4bit);
  for (int x = 0; x < 8; ++x) source.SetPixel(x, 0, x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  for (int x = 0; x < 8; ++x) source.SetPixel(x, 1, RGB(0, 255, 0));
  TMagPicture picture;
  test::LoadMag(picture, test::EncodeBitmap(source));
  TBitmap target(20, 20, TPixelFormat::pf24bit);
  target.Canvas().FillRect(TRect{0, 0, 20, 20});  // white brush
  picture.Draw(target.Canvas(), TRect{2, 2, 18, 10});
  EXPECT_EQ(target.GetPixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(target.GetPixel(16, 3), RGB(0, 0, 255));
  EXPECT_EQ(target.GetPixel(10, 8), RGB(0, 255, 0));
  EXPECT_EQ(target.GetPixel(1, 1), clWhite);
  EXPECT_EQ(target.GetPixel(10, 12), clWhite);
}

}  // namespace
}  // namespace pxv
