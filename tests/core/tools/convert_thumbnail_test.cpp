// --thumbnail SIZE IN OUT, the file managers' thumbnailer: the decoded picture
// scaled down by area averaging into exactly OUT, and nothing for a damaged file.
#include <gtest/gtest.h>

#include "convert_process.h"
#include "platform/stretch.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

TEST(ConvertThumbnail, IsTheDecodedPictureScaledDownIntoTheNamedFile) {
  TTempFolder folder;
  const fs::path mag = SavePicture(MakePicture(TPictureKind::Palette256), folder / "picture", 3);
  TBitmap decoded = LoadPicture(mag);
  decoded.SetPixelFormat(TPixelFormat::pf24bit);
  const int longer = std::max(decoded.Width(), decoded.Height());
  const int size = longer / 3;
  TBitmap expected(decoded.Width() * size / longer, decoded.Height() * size / longer, TPixelFormat::pf24bit);
  StretchHalftone(decoded, Rect(0, 0, decoded.Width(), decoded.Height()), expected,
                  Rect(0, 0, expected.Width(), expected.Height()));

  const TRunResult run = RunConvert(folder.Root(), {"--plugins", MagPlugInFolder().string(), "--thumbnail",
                                                    std::to_string(size), mag.filename().string(), "thumb.png"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const TBitmap thumbnail = LoadPicture(folder / "thumb.png");
  ASSERT_EQ(thumbnail.Width(), expected.Width());
  ASSERT_EQ(thumbnail.Height(), expected.Height());
  EXPECT_EQ(LargestChannelDifference(expected, thumbnail), 0);
  EXPECT_FALSE(fs::exists(folder / "thumb.PNG"));
}

TEST(ConvertThumbnail, SmallPictureKeepsItsSize) {
  TTempFolder folder;
  const fs::path png = SavePicture(MakePicture(TPictureKind::TrueColour), folder / "small", 2);
  const TRunResult run = RunConvert(folder.Root(), {"--thumbnail", "4096", png.filename().string(), "t.png"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(LargestChannelDifference(LoadPicture(png), LoadPicture(folder / "t.png")), 0);
}

TEST(ConvertThumbnail, DamagedFileWritesNothing) {
  TTempFolder folder;
  const fs::path mag = SavePicture(MakePicture(TPictureKind::Palette16), folder / "picture", 3);
  WriteBytes(folder / "damaged.mag", ReadBytes(mag).substr(0, 40));
  for (const char* source : {"damaged.mag", "missing.mag"}) {
    const TRunResult run =
        RunConvert(folder.Root(), {"--plugins", MagPlugInFolder().string(), "--thumbnail", "64", source, "t.png"});
    EXPECT_NE(run.Status, 0) << source;
    EXPECT_FALSE(fs::exists(folder / "t.png")) << source;
  }
  EXPECT_EQ(RunConvert(folder.Root(), {"--thumbnail", "64", "damaged.mag"}).Status, 2);
}

TEST(ConvertThumbnail, AHeaderDeclaringAHugePictureCostsLittleMemory) {
  // A 727-byte JPEG whose frame header says 30000 × 30000 (2.7 GB whole):
  // decoded at 1/8 under the automatic roads' budget, or refused.
  TTempFolder folder;
  std::string bytes = ReadBytes(fs::path(PIXVANE_TEST_DATA) / "jpeg" / "colour.jpg");
  const std::size_t frame = bytes.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  for (const std::size_t offset : {frame + 5, frame + 7}) bytes[offset] = char(0x75), bytes[offset + 1] = char(0x30);
  WriteBytes(folder / "huge.jpg", bytes);
  const TRunResult run = RunConvert(folder.Root(), {"--thumbnail", "128", "huge.jpg", "t.png"});
  EXPECT_LE(run.Status, 1) << run.Err;
  EXPECT_LE(run.PeakKilobytes, 150 * 1024);
  RecordProperty("thumbnail_peak_kb", int(run.PeakKilobytes));
}

}  // namespace
}  // namespace pxv::test
