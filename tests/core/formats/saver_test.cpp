#include "formats/saver.h"

#include <gtest/gtest.h>

#include "colour/pxdib.h"
#include "formats/jpeg_writer.h"
#include "formats/mag_picture.h"
#include "formats/png_writer.h"
#include "platform/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/unwritable_folder.h"
#include "written_files.h"

namespace pxv {
namespace {

class SaveByFormatTest : public testing::Test {
 protected:
  std::string Save(const std::string& name, const TBitmap& picture, int index) {
    TSaveContext context;
    context.Settings = &settings;
    context.ShowStatus = [this](const QString& text) { statuses.push_back(text.toStdString()); };
    context.BMPColourDialog = dialog;
    return SaveByFormat(folder.Path(name), picture, index, context);
  }
  std::vector<std::uint8_t> Bytes(const std::string& name) const { return ReadWholeFile(folder.Path(name)); }

  test::TTempFolder folder;
  TSettingsValues settings;
  std::vector<std::string> statuses;
  std::function<bool(const TBitmap&, const std::string&)> dialog;
};

struct TargetCase {
  const char* name;
  const char* typed;
  int index;
  const char* written;
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class SaveTargets : public SaveByFormatTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(SaveTargets, TakeTheFormatsExtensionAndShowTheStatusText) {
  const TargetCase& c = GetParam();
  const std::string path = Save(c.typed, test::PatternPicture(16, 8, TPixelFormat::pf8bit), c.index);
  EXPECT_EQ(path, folder.Path(c.written));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{c.written});
  if (c.index == 0) {
    EXPECT_TRUE(statuses.empty());  // the BMP branch shows nothing
  } else {
    EXPECT_EQ(statuses, std::vector<std::string>{std::string("File-") + c.typed + ">" + path});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saver, SaveTargets,
    testing::Values(TargetCase{"PngOverTypedBmp", "a.bmp", 2, "a.PNG"},
                    TargetCase{"JpegOverTypedBmp", "a.bmp", 1, "a.JPG"},
                    TargetCase{"MagWithoutExtension", "picture", 3, "picture.MAG"},
                    TargetCase{"BmpOverTypedPng", "cat.png", 0, "cat.BMP"},
                    TargetCase{"OnlyTheLastExtension", "a.b.c", 2, "a.b.PNG"},
                    TargetCase{"HiddenNameKeepsItsName", ".notes", 1, ".notes.JPG"},
                    TargetCase{"TrailingDot", "x.", 0, "x.BMP"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names are bytes: a Shift-JIS name is written as it is and read decoded.
TEST_F(SaveByFormatTest, StatusTextShowsAShiftJisNameDecoded) {
  const std::string path = Save("File\x83\x65\x83\x58\x83\x67.png", test::PatternPicture(8, 8, TPixelFormat::pf24bit), 2);
  EXPECT_EQ(path, folder.Path("File\x83\x65\x83\x58\x83\x67.PNG"));
  EXPECT_EQ(statuses, std::vector<std::string>{"File-Fileテスト.png>" + folder.Path("Fileテスト.PNG")});
}

TEST_F(SaveByFormatTest, WritesNothingAndShowsNothingForAnIndexOutsideTheFormats) {
  for (const int index : {-1, 4, 100}) {
    EXPECT_EQ(Save("a.bmp", test::PatternPicture(8, 8, TPixelFormat::pf24bit), index), "");
  }
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(statuses.empty());
}

class BMPAtEveryDepth : public SaveByFormatTest, public testing::WithParamInterface<TPixelFormat> {};

TEST_P(BMPAtEveryDepth, IsReadBackByTheBMPReaderWithTheSamePixels) {
  const TBitmap picture = test::PatternPicture(21, 13, GetParam());
  const std::string path = Save("p", picture, 0);
  TPxDIB dib;
  dib.LoadFromFile(path);
  const int bits = picture.BitCount();
  EXPECT_EQ(dib.BitCount(), bits <= 8 ? bits : 24);
  TBitmap back;
  dib.AssignTo(back);
  EXPECT_EQ(back.Width(), 21);
  EXPECT_EQ(test::PixelColours(back), test::PixelColours(picture));
}

INSTANTIATE_TEST_SUITE_P(Saver, BMPAtEveryDepth,
                         testing::Values(TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                                         TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                         TPixelFormat::pf32bit, TPixelFormat::pfDevice));

class PNGAtEveryDepth : public SaveByFormatTest, public testing::WithParamInterface<TPixelFormat> {};

TEST_P(PNGAtEveryDepth, KeepsIndexedDepthsAndMakesTheRestTruecolour) {
  const TBitmap picture = test::PatternPicture(19, 11, GetParam());
  Save("p.bmp", picture, 2);
  const auto file = Bytes("p.PNG");
  const auto chunks = test::PNGChunks(file);
  ASSERT_FALSE(chunks.empty());
  const bool indexed = IsPaletteFormat(picture.PixelFormat());
  EXPECT_EQ(chunks[0].data[8], indexed ? picture.BitCount() : 8);
  EXPECT_EQ(chunks[0].data[9], indexed ? 3 : 2);
  if (indexed) {
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[1].data.size(), 3u << picture.BitCount());
  }
  int width = 0, height = 0;
  EXPECT_EQ(test::DecodeWithLibpng(file, width, height), test::PixelColours(picture));
  EXPECT_EQ(test::RunQuietly("pngcheck -q " + folder.Path("p.PNG")), 0);
}

INSTANTIATE_TEST_SUITE_P(Saver, PNGAtEveryDepth,
                         testing::Values(TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                                         TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                         TPixelFormat::pf32bit, TPixelFormat::pfDevice));

TEST_F(SaveByFormatTest, TakesTheZlibLevelFromTheCompressionSetting) {
  const TBitmap picture = test::PatternPicture(64, 64, TPixelFormat::pf24bit);
  for (const auto& [index, level] : {std::pair{0, -1}, {1, 1}, {2, 9}}) {
    settings.boComA = index;
    Save("p", picture, 2);
    TMemoryStream expected;
    WritePNG(picture, expected, level);
    EXPECT_EQ(Bytes("p.PNG"), expected.Bytes()) << "list index " << index;
  }
}

TEST_F(SaveByFormatTest, TakesTheJPEGQualityFromTheSettingAndAcceptsZero) {
  const TBitmap picture = test::PatternPicture(40, 24, TPixelFormat::pf24bit);
  for (const int quality : {0, 75, 100}) {
    settings.boComB = quality;
    Save("p", picture, 1);
    TMemoryStream expected;
    WriteJPEG(picture, expected, quality);
    EXPECT_EQ(Bytes("p.JPG"), expected.Bytes()) << "quality " << quality;
    EXPECT_EQ(test::RunQuietly("djpeg -outfile /dev/null " + folder.Path("p.JPG")), 0);
  }
}

TEST_F(SaveByFormatTest, WritesAPalettePictureAsAFullColourJPEG) {
  Save("p", test::PatternPicture(16, 16, TPixelFormat::pf4bit), 1);
  EXPECT_EQ(test::RunQuietly("djpeg -outfile /dev/null " + folder.Path("p.JPG")), 0);
}

TEST_F(SaveByFormatTest, WritesMAGThatTheMAGDecoderReadsBack) {
  const TBitmap picture = test::PatternPicture(32, 10, TPixelFormat::pf8bit);
  Save("p.bmp", picture, 3);
  TMagPicture mag;
  mag.LoadFromFile(folder.Path("p.MAG"));
  EXPECT_EQ(test::PixelColours(mag.Bitmap()), test::PixelColours(picture));
  // The file keeps the default texts, padded as the format wants.
  EXPECT_EQ(mag.UserName().rfind(TMagPicture::kDefaultUserName, 0), 0u);
  EXPECT_EQ(mag.Comment().rfind(TMagPicture::kDefaultComment, 0), 0u);
}

TEST_F(SaveByFormatTest, HandsBMPToTheColourDialogWhenTheCheckIsOn) {
  settings.bmpChk = true;
  std::string dialogTarget;
  bool answer = false;
  dialog = [&](const TBitmap& picture, const std::string& target) {
    EXPECT_EQ(picture.Width(), 8);
    dialogTarget = target;
    return answer;
  };
  EXPECT_EQ(Save("a.png", test::PatternPicture(8, 8, TPixelFormat::pf24bit), 0), "");
  EXPECT_EQ(dialogTarget, folder.Path("a.BMP"));
  answer = true;
  EXPECT_EQ(Save("a.png", test::PatternPicture(8, 8, TPixelFormat::pf24bit), 0), folder.Path("a.BMP"));
  // The dialog writes the file itself; the routine writes nothing.
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(statuses.empty());
}

TEST_F(SaveByFormatTest, UsesThePlainBMPWriterWithoutAColourDialog) {
  settings.bmpChk = true;
  Save("a", test::PatternPicture(8, 8, TPixelFormat::pf24bit), 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.BMP"});
}

TEST_F(SaveByFormatTest, LeavesTheColourDialogAloneWhenTheCheckIsOff) {
  dialog = [](const TBitmap&, const std::string&) -> bool {
    ADD_FAILURE() << "dialog opened";
    return false;
  };
  Save("a", test::PatternPicture(8, 8, TPixelFormat::pf24bit), 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.BMP"});
}

// A failed save must leave the file it would have replaced as it was, and no
// temporary file behind.
class FailedSave : public SaveByFormatTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    target = std::string("old") + OutputExtension(GetParam());
    test::WriteBytes(folder.Path(target), previous);
  }
  void ExpectPreviousFileIntact() {
    EXPECT_EQ(Bytes(target), previous);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{target});
  }
  const std::vector<std::uint8_t> previous = {'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'};
  std::string target;
};

TEST_P(FailedSave, InAFolderThatCannotBeWrittenKeepsThePreviousFile) {
  {
    test::UnwritableFolder locked(folder.Root());
    EXPECT_THROW(Save("old", test::PatternPicture(16, 8, TPixelFormat::pf8bit), GetParam()), EFCreateError);
  }
  ExpectPreviousFileIntact();
}

TEST_P(FailedSave, InterruptedByAFullDiskKeepsThePreviousFile) {
  const TBitmap picture = test::PatternPicture(400, 300, TPixelFormat::pf24bit);
  {
    FileSizeLimit limit(1000);
    EXPECT_THROW(Save("old", picture, GetParam()), EStreamError);
  }
  ExpectPreviousFileIntact();
}

INSTANTIATE_TEST_SUITE_P(Saver, FailedSave, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(OutputExtension(info.param) + 1); });

TEST_F(SaveByFormatTest, AWriterErrorKeepsThePreviousFile) {
  const std::vector<std::uint8_t> previous = {1, 2, 3};
  test::WriteBytes(folder.Path("old.PNG"), previous);
  TBitmap noPalette(8, 8, TPixelFormat::pf8bit);
  try {
    Save("old", noPalette, 2);
    FAIL() << "no error";
  } catch (const EPNGError& e) {
    EXPECT_STREQ(e.what(), "no colortable");
  }
  EXPECT_EQ(Bytes("old.PNG"), previous);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.PNG"});
}

}  // namespace
}  // namespace pxv
