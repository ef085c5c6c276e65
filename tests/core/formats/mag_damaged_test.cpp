// Damaged and hostile MAG data is rejected with EMagError (a huge declared
// size with the picture budget's EOutOfMemory), never read past.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "formats/mag_decoder.h"
#include "formats/mag_errors.h"
#include "formats/mag_picture.h"
#include "mag_test_support.h"

namespace pxv {
namespace {

using test::Bytes;

// A sound 256-colour file of 16 x 6 pixels with flags of every kind.
Bytes SoundFile() { return test::EncodeBitmap(test::RepeatingMagPicture(16, 6, TPixelFormat::pf8bit, 3)); }

void SetField(Bytes& file, std::size_t field, std::uint32_t value) {
  test::PutU32At(file, test::HeaderStartOf(file) + field, value);
}
std::uint32_t Field(const Bytes& file, std::size_t field) { return test::U32At(file, test::HeaderStartOf(file) + field); }

struct DamageCase {
  const char* name;
  std::function<Bytes()> make;
  const char* detail;
};

class MagDamaged : public testing::TestWithParam<DamageCase> {};

TEST_P(MagDamaged, IsRejectedWithItsDetail) {
  const Bytes file = GetParam().make();
  TMagPicture picture;
  try {
    test::LoadMag(picture, file);
    FAIL() << "accepted";
  } catch (const EMagError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("MAG image error:") + GetParam().detail);
  }
  EXPECT_TRUE(picture.Empty());
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

const DamageCase kDamage[] = {
    {"Empty", [] { return Bytes(); }, "is not MAG."},
    {"SignatureOnly", [] { return Cut(SoundFile(), 8); }, "file header is cut short"},
    {"NoCommentEnd", [] { return Cut(SoundFile(), 40); }, "comment has no end mark"},
    {"HeaderCut", [] { Bytes f = SoundFile(); return Cut(f, test::HeaderStartOf(f) + 31); }, "MAG header is cut short"},
    {"PaletteCut", [] { Bytes f = SoundFile(); return Cut(f, test::HeaderStartOf(f) + 32 + 767); }, "palette is cut short"},
    {"XEndBeforeXStart",
     [] {
       Bytes f = SoundFile();
       test::PutU16At(f, test::HeaderStartOf(f) + 4, 100);
       return f;
     },
     "picture size is invalid"},
    {"YEndBeforeYStart",
     [] {
       Bytes f = SoundFile();
       test::PutU16At(f, test::HeaderStartOf(f) + 6, 9);
       return f;
     },
     "picture size is invalid"},
    {"TallerThanItsFlags",
     [] {
       Bytes f = SoundFile();
       test::PutU16At(f, test::HeaderStartOf(f) + 10, 4000);
       return f;
     },
     "flag A lies outside the data"},
    {"FlagAOffsetPastTheEnd", [] { Bytes f = SoundFile(); SetField(f, 12, 0xFFFFFFF0u); return f; },
     "flag A lies outside the data"},
    {"FlagBSizePastTheEnd", [] { Bytes f = SoundFile(); SetField(f, 20, 0xFFFFFFFFu); return f; },
     "flag B lies outside the data"},
    {"PixelSizePastTheEnd", [] { Bytes f = SoundFile(); SetField(f, 28, Field(f, 28) + 1); return f; },
     "pixel data lies outside the data"},
    {"FlagAOverThePalette", [] { Bytes f = SoundFile(); SetField(f, 12, 40); return f; }, "areas overlap"},
    {"FlagAOverTheHeader", [] { Bytes f = SoundFile(); SetField(f, 12, 0); return f; }, "areas overlap"},
    {"FlagBOverThePixels", [] { Bytes f = SoundFile(); SetField(f, 20, Field(f, 20) + 2); return f; }, "areas overlap"},
    {"PixelsOverFlagB", [] { Bytes f = SoundFile(); SetField(f, 24, Field(f, 16)); return f; }, "areas overlap"},
    {"FlagBTooShort",
     [] {
       Bytes f = SoundFile();
       SetField(f, 20, 0);
       return f;
     },
     "flag B ends early"},
    {"PixelDataTooShort", [] { Bytes f = SoundFile(); SetField(f, 28, Field(f, 28) - 2); return f; },
     "pixel data ends early"},
    // 8 x 1 at 256 colours: one flag byte; unit 0 copies from the row above.
    {"CopyAboveTheFirstRow", [] { return test::BuildMagFile(true, 8, 1, {0x80, 0}, {0x40, 0}, {1, 2, 3, 4, 5, 6}); },
     "copy flag points outside the picture"},
    // Row 0 literal, then row 1 unit 0 copies one unit to the left.
    {"CopyLeftOfTheRowStart",
     [] { return test::BuildMagFile(true, 8, 2, {0x20, 0}, {0x10, 0}, Bytes(8, 7)); },
     "copy flag points outside the picture"},
    // Unit 3 copies 4 units to the left.
    {"FarCopyLeftOfTheRowStart", [] { return test::BuildMagFile(true, 8, 1, {0x40, 0}, {0x03, 0}, Bytes(6, 7)); },
     "copy flag points outside the picture"},
    // 8 x 32 at 256 colours: row 15 may not copy 16 rows up.
    {"CopySixteenRowsUpInRowFifteen",
     [] {
       Bytes flagA(8, 0);
       flagA[3] = 0x02;  // bit 30: the first flag byte of row 15
       return test::BuildMagFile(true, 8, 32, flagA, {0xF0, 0}, Bytes(128, 1));
     },
     "copy flag points outside the picture"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MagDamaged, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(MagDamaged, AHugeDeclaredPictureIsRefusedByThePictureBudget) {
  Bytes file = SoundFile();
  test::PutU16At(file, test::HeaderStartOf(file) + 8, 0xFFFF);
  test::PutU16At(file, test::HeaderStartOf(file) + 10, 0xFFFF);
  try {
    mag::ReadMagLayout(file);
    FAIL() << "accepted";
  } catch (const EOutOfMemory& e) {
    EXPECT_STREQ(e.what(), "Image too big: 65536 x 65536 pixels");
  }
}

TEST(MagDamaged, EveryShortenedFileIsRejected) {
  const Bytes file = SoundFile();
  for (std::size_t size = 0; size < file.size(); ++size) {
    const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(size));
    EXPECT_THROW(mag::ReadMagLayout(cut), EMagError) << size;
  }
}

TEST(MagDamaged, FlippedBytesDecodeOrFailCleanly) {
  const Bytes file = SoundFile();
  std::mt19937 rng(17);
  int decoded = 0, rejected = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = file;
    for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] ^= std::uint8_t(1 + rng() % 255);
    TMagPicture picture;
    try {
      test::LoadMag(picture, damaged);
    } catch (const EMagError&) {
    } catch (const EOutOfMemory&) {  // flipped size fields: refused by the budget
    }
    if (picture.Empty()) {
      ++rejected;
      continue;
    }
    // A decoded picture is whole: the size and the colour count its header declares.
    ++decoded;
    const mag::TMagLayout layout = mag::ReadMagLayout(damaged);
    ASSERT_EQ(picture.Bitmap().Width(), picture.Width()) << round;
    ASSERT_EQ(picture.Bitmap().Height(), layout.Geometry.Height) << round;
    ASSERT_EQ(picture.Bitmap().PixelFormat(),
              layout.Geometry.Colours256 ? TPixelFormat::pf8bit : TPixelFormat::pf4bit) << round;
  }
  // Both roads are taken: flips in the pixel data still decode, flips in the
  // header and the flags are refused.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace pxv
