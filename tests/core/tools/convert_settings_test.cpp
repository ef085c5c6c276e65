// The defaults of pxvn.ini in the current folder, and the options over them.
#include <gtest/gtest.h>

#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

class ConvertSettings : public testing::Test {
 protected:
  void SetUp() override { SavePicture(MakePicture(TPictureKind::TrueColour), folder_ / "a", 2); }

  // Converts a.PNG with the given options into a fresh folder; returns the bytes
  // of the file written under name, empty when there is none.
  std::string Convert(const std::vector<std::string>& options, const std::string& name) {
    const fs::path out = folder_ / ("out" + std::to_string(++runs_));
    fs::create_directory(out);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--out", out.filename().string(), "a.PNG"});
    const TRunResult run = RunConvert(folder_.Root(), arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return fs::exists(out / name) ? ReadBytes(out / name) : std::string();
  }
  void Settings(const std::string& text) { WriteBytes(folder_ / "pxvn.ini", text); }

  TTempFolder folder_;
  int runs_ = 0;
};

TEST_F(ConvertSettings, WithoutSettingsFileWritesBMP) {
  EXPECT_NE(Convert({}, "a.BMP"), "");
}

TEST_F(ConvertSettings, OutputFormatComesFromTheFile) {
  Settings("[PXVN]\nBO_TYPE=2\n");
  EXPECT_EQ(Convert({}, "a.PNG"), Convert({"--to", "png"}, "a.PNG"));
  EXPECT_NE(Convert({}, "a.PNG"), "");
}

TEST_F(ConvertSettings, OptionOverridesTheFile) {
  Settings("[PXVN]\nBO_TYPE=2\n");
  EXPECT_NE(Convert({"-t", "jpg"}, "a.JPG"), "");
}

TEST_F(ConvertSettings, JPEGQualityComesFromTheFile) {
  const std::string q20 = Convert({"--to", "jpeg", "--quality", "20"}, "a.JPG");
  Settings("[PXVN]\nBO_TYPE=1\nBO_ComB=20\n");
  EXPECT_EQ(Convert({}, "a.JPG"), q20);
  EXPECT_NE(Convert({"-Q90"}, "a.JPG"), q20);
}

TEST_F(ConvertSettings, MissingQualityKeyOfAnExistingFileIsZero) {
  const std::string q0 = Convert({"--to=jpeg", "--quality=0"}, "a.JPG");
  EXPECT_NE(Convert({"--to=jpeg"}, "a.JPG"), q0);  // no file: quality 75
  Settings("[PXVN]\nBO_TYPE=1\n");
  EXPECT_EQ(Convert({}, "a.JPG"), q0);
}

TEST_F(ConvertSettings, PNGCompressionComesFromTheFile) {
  const std::string low = Convert({"--to", "png", "--png", "low"}, "a.PNG");
  const std::string high = Convert({"--to", "png", "--png", "high"}, "a.PNG");
  EXPECT_NE(low, high);
  Settings("[PXVN]\nBO_TYPE=0x2\nBO_ComA=2\n");
  EXPECT_EQ(Convert({}, "a.PNG"), high);
  EXPECT_EQ(Convert({"-plow"}, "a.PNG"), low);
}

TEST_F(ConvertSettings, TheAdaptivePNGFilterComesFromTheFileOrTheOption) {
  const std::string none = Convert({"--to", "png"}, "a.PNG");
  const std::string adaptive = Convert({"--to", "png", "--png-filter", "adaptive"}, "a.PNG");
  EXPECT_NE(none, adaptive);
  Settings("[PXVN]\nBO_TYPE=2\nPNGFilter=1\n");
  EXPECT_EQ(Convert({}, "a.PNG"), adaptive);
  EXPECT_EQ(Convert({"--png-filter=none"}, "a.PNG"), none);
  EXPECT_EQ(RunConvert(folder_.Root(), {"--png-filter", "best", "a.PNG"}).Status, 2);
}

TEST_F(ConvertSettings, ColourCountCheckOpensNoDialog) {
  const std::string plain = Convert({}, "a.BMP");
  Settings("[PXVN]\nBMPChk=1\n");
  EXPECT_EQ(Convert({}, "a.BMP"), plain);
}

TEST_F(ConvertSettings, OutputFormatNamingNothingIsWrongUsage) {
  Settings("[PXVN]\nBO_TYPE=7\n");
  const TRunResult run = RunConvert(folder_.Root(), {"a.PNG"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("BO_TYPE=7"), std::string::npos) << run.Err;
  EXPECT_EQ(RunConvert(folder_.Root(), {"--to", "bmp", "a.PNG"}).Status, 0);
}

TEST(ConvertOrientation, ConversionsThumbnailsAndInfoAreUprightUnlessOrientIsOff) {
  // 6.jpg is stored 32 x 48, to be seen turned a quarter clockwise.
  TTempFolder folder;
  fs::copy_file(std::string(PIXVANE_TEST_DATA) + "/orientation/6.jpg", folder / "6.jpg");
  const auto size = [&](const std::string& name) {
    const TBitmap picture = LoadPicture(folder / name);
    return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
  };
  for (const char* settings : {"", "[PXVN]\nOrient=1\n", "[PXVN]\nOrient=0\n"}) {
    if (*settings != 0) WriteBytes(folder / "pxvn.ini", settings);
    const bool upright = std::string(settings).find("Orient=0") == std::string::npos;
    ASSERT_EQ(RunConvert(folder.Root(), {"--to", "png", "6.jpg"}).Status, 0);
    EXPECT_EQ(size("6.PNG"), upright ? "48x32" : "32x48") << settings;
    ASSERT_EQ(RunConvert(folder.Root(), {"--thumbnail", "24", "6.jpg", "thumb.png"}).Status, 0);
    EXPECT_EQ(size("thumb.png"), upright ? "24x16" : "16x24") << settings;
    const TRunResult info = RunConvert(folder.Root(), {"--info", "6.jpg"});
    EXPECT_NE(info.Out.find(upright ? "サイズ: 48x32" : "サイズ: 32x48"), std::string::npos) << info.Out;
  }
}

}  // namespace
}  // namespace pxv::test
