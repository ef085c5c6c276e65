// Pictures turned upright by their EXIF orientation as they are loaded, and
// left as their decoders give them with Orient off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"
#include "formats/settings_file.h"
#include "input/exif_orientation.h"
#include "input/jpeg_decoder.h"
#include "input/loader.h"
#include "input/plugin_host.h"
#include "input/upright.h"
#include "platform/stream.h"

namespace pxv {
namespace {

const std::string kFixtures = std::string(PIXVANE_TEST_DATA) + "/orientation/";

// Seen upright, the fixtures are 48 x 32: red and green on top, blue and
// yellow below.
void ExpectUpright(const TBitmap& picture, const std::string& what) {
  ASSERT_EQ(picture.Width(), 48) << what;
  ASSERT_EQ(picture.Height(), 32) << what;
  const struct {
    int x, y;
    TColor colour;
  } quadrants[] = {{12, 8, RGB(255, 0, 0)}, {36, 8, RGB(0, 255, 0)}, {12, 24, RGB(0, 0, 255)},
                   {36, 24, RGB(255, 255, 0)}};
  for (const auto& q : quadrants) {
    const TColor c = picture.GetPixel(q.x, q.y);
    for (const int shift : {0, 8, 16})
      EXPECT_NEAR(int(c >> shift & 0xFF), int(q.colour >> shift & 0xFF), 12)
          << what << " at " << q.x << "," << q.y;
  }
}

class OrientationTest : public testing::TestWithParam<int> {
 protected:
  void TearDown() override { SetOrientOnLoad(true); }
};

TEST_P(OrientationTest, LoadedJPEGIsUprightAndAsDecodedWithOrientOff) {
  const std::string file = kFixtures + std::to_string(GetParam()) + ".jpg";
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
  EXPECT_EQ(ExifOrientation(bytes), GetParam());

  TBitmap picture;
  ASSERT_TRUE(LoadByExtension(file, picture, {}));
  ExpectUpright(picture, file);

  SetOrientOnLoad(false);
  TBitmap asStored, decoded;
  ASSERT_TRUE(LoadByExtension(file, asStored, {}));
  DecodeJPEG(bytes, decoded);
  ASSERT_EQ(asStored.Width(), decoded.Width());
  ASSERT_EQ(asStored.Height(), decoded.Height());
  EXPECT_EQ(std::vector<std::uint8_t>(asStored.Bits(), asStored.Bits() + asStored.DataSize()),
            std::vector<std::uint8_t>(decoded.Bits(), decoded.Bits() + decoded.DataSize()));
}

TEST_P(OrientationTest, EveryPixelFormatTurnsAsFullColour) {
  // A pattern that no turn maps onto itself, in pixels of 1 to 32 bits.
  for (const TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                                    TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf32bit}) {
    TBitmap small(5, 3, format);
    const int bits = std::min(small.BitCount(), 24);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        small.SetIndex(x, y, (std::uint32_t(x * 3 + y * 7 + x * y) * 2654435761u >> 7) & ((1u << bits) - 1));
    TBitmap full = small.Converted(TPixelFormat::pf24bit);
    TurnUpright(small, GetParam());
    TurnUpright(full, GetParam());
    ASSERT_EQ(small.Width(), full.Width());
    ASSERT_EQ(small.Height(), full.Height());
    EXPECT_EQ(small.PixelFormat(), format);
    for (int y = 0; y < small.Height(); ++y)
      for (int x = 0; x < small.Width(); ++x)
        EXPECT_EQ(small.GetPixel(x, y), full.GetPixel(x, y)) << small.BitCount() << " bits at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, OrientationTest, testing::Range(1, 9),
                         [](const auto& info) { return "Orientation" + std::to_string(info.param); });

TEST(Orientation, WebPFromItsExifChunkThroughThePlugIn) {
  TSpiPlugIn plugIns;
  ASSERT_EQ(plugIns.LoadPlugIns(PIXVANE_BINARY_DIR "/WEBP.SPI"), 1);
  TLoadContext context;
  context.PlugIns = &plugIns;
  TBitmap picture;
  ASSERT_TRUE(LoadByExtension(kFixtures + "6.webp", picture, context));
  ExpectUpright(picture, "6.webp");
}

// Orientation 6 in a big-endian block whose one entry is the tag.
std::vector<std::uint8_t> TiffBlock(std::uint16_t type, std::uint16_t value) {
  return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, std::uint8_t(type >> 8), std::uint8_t(type), 0, 0, 0, 1,
          std::uint8_t(value >> 8), std::uint8_t(value), 0, 0, 0, 0, 0, 0};
}

TEST(Orientation, ReaderRefusesWhatIsNotAnOrientation) {
  EXPECT_EQ(OrientationInTiffBlock(TiffBlock(3, 6)), 6);
  EXPECT_EQ(OrientationInTiffBlock(TiffBlock(3, 0)), std::nullopt) << "value 0";
  EXPECT_EQ(OrientationInTiffBlock(TiffBlock(3, 9)), std::nullopt) << "value 9";
  EXPECT_EQ(OrientationInTiffBlock(TiffBlock(4, 6)), std::nullopt) << "not a short";
  std::vector<std::uint8_t> farDirectory = TiffBlock(3, 6);
  farDirectory[4] = 0x7F;  // IFD0 beyond the block
  EXPECT_EQ(OrientationInTiffBlock(farDirectory), std::nullopt);
  std::vector<std::uint8_t> manyEntries = TiffBlock(3, 6);
  manyEntries[8] = 0xFF;  // 65 000 entries declared, one there: the tag is still found
  EXPECT_EQ(OrientationInTiffBlock(manyEntries), 6);
  EXPECT_EQ(ExifOrientation(ReadWholeFile(std::string(PIXVANE_TEST_DATA) + "/pngsuite/basn2c08.png")), std::nullopt);
}

TEST(Orientation, EveryTruncationOfAFileIsReadWithinItsBytes) {
  // Under the sanitizers this shows that no prefix is read past its end.
  for (const char* name : {"6.jpg", "7.jpg", "6.webp"}) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(kFixtures + name);
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
      const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
      const std::optional<int> found = ExifOrientation(prefix);
      EXPECT_TRUE(!found || *found == name[0] - '0') << name << " cut at " << size;
    }
  }
}

class OrientSettingTest : public TempFolderTest {};

TEST_F(OrientSettingTest, OnUnlessTheFileTurnsItOff) {
  EXPECT_TRUE(ReadOrientSetting(PathOf("absent.ini")));
  const struct {
    const char* text;
    bool on;
  } cases[] = {{"[PXVN]\nColor=1\n", true}, {"[PXVN]\nOrient=0\n", false}, {"[pxvn]\norient=1\n", true},
               {"[Other]\nOrient=0\n", true}};
  for (const auto& c : cases) {
    WriteText(PathOf("pxvn.ini"), c.text);
    EXPECT_EQ(ReadOrientSetting(PathOf("pxvn.ini")), c.on) << c.text;
  }
}

}  // namespace
}  // namespace pxv
