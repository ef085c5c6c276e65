#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace pxv {
namespace {

class SettingsFileTest : public TempFolderTest {
 protected:
  std::string Path() const { return PathOf("pxvn.ini"); }
  void Write(const std::string& text) const { WriteText(Path(), text); }
  std::string Read() const { return ReadText(Path()); }
};

TEST_F(SettingsFileTest, NoFileStartsWithTheDesignValues) {
  const TSettingsValues values = SettingsAtStart(Path());
  EXPECT_EQ(values.BO_TYPE(), 0);
  EXPECT_EQ(values.BO_ComA(), 0);
  EXPECT_EQ(values.BO_ComB(), 75);
  EXPECT_FALSE(values.Stretch() || values.Drag() || values.BMPChk() || values.Color() ||
               values.File() || values.Pallet());
}

TEST_F(SettingsFileTest, NoFileLeavesTheMirrorsAlone) {
  TSettingsValues mirrors;
  mirrors.boType = 2;
  EXPECT_FALSE(ReadSettingsFile(Path(), mirrors));
  EXPECT_EQ(mirrors.boType, 2);
}

TEST_F(SettingsFileTest, SectionHeaderAloneGivesZeroQuality) {
  Write("[PXVN]\n");
  const TSettingsValues values = SettingsAtStart(Path());
  EXPECT_EQ(values.BO_ComB(), 0);
  EXPECT_EQ(values.BO_TYPE(), 0);
}

TEST_F(SettingsFileTest, ReadsEveryKey) {
  Write("[PXVN]\nStretch=1\nDrag=1\nBMPChk=1\nColor=1\nBO_TYPE=2\nBO_ComA=1\nBO_ComB=40\nFile=1\nPallet=1\n");
  const TSettingsValues values = SettingsAtStart(Path());
  EXPECT_TRUE(values.Stretch() && values.Drag() && values.BMPChk() && values.Color() &&
              values.File() && values.Pallet());
  EXPECT_EQ(values.BO_TYPE(), 2);
  EXPECT_EQ(values.BO_ComA(), 1);
  EXPECT_EQ(values.BO_ComB(), 40);
}

TEST_F(SettingsFileTest, HexadecimalAndGarbageValues) {
  // Hexadecimal needs more than the two characters of its prefix; garbage keeps
  // the mirror's value; any non-zero number is true.
  Write("[pxvn]\nbo_type=0x3\nBO_ComA=0x\nBO_ComB=abc\nStretch=7\nDrag=0X0\n");
  TSettingsValues mirrors;
  mirrors.boComA = 2;
  mirrors.drag = true;
  ASSERT_TRUE(ReadSettingsFile(Path(), mirrors));
  EXPECT_EQ(mirrors.boType, 3);
  EXPECT_EQ(mirrors.boComA, 2);
  EXPECT_EQ(mirrors.boComB, 75);
  EXPECT_TRUE(mirrors.stretch);
  EXPECT_FALSE(mirrors.drag);
}

TEST_F(SettingsFileTest, WritesTheNineKeysInOrderAndReadsThemBack) {
  TSettingsValues values;
  values.drag = true;
  values.boType = 3;
  values.boComA = 2;
  values.boComB = 100;
  values.pallet = true;
  WriteSettingsFile(Path(), values);
  EXPECT_EQ(Read(),
            "[PXVN]\nStretch=0\nDrag=1\nBMPChk=0\nColor=0\nBO_TYPE=3\nBO_ComA=2\nBO_ComB=100\n"
            "File=0\nPallet=1\n");
  const TSettingsValues back = SettingsAtStart(Path());
  EXPECT_TRUE(back.Drag() && back.Pallet());
  EXPECT_EQ(back.BO_TYPE(), 3);
  EXPECT_EQ(back.BO_ComA(), 2);
  EXPECT_EQ(back.BO_ComB(), 100);
}

TEST_F(SettingsFileTest, TheAdaptivePNGFilterIsReadFromItsKeyAndWrittenOnlyWhenOn) {
  for (const char* value : {"1", "0", "2", "x"}) {
    Write(std::string("[PXVN]\nPNGFilter=") + value + "\n");
    EXPECT_EQ(SettingsAtStart(Path()).PNGAdaptive(), std::string(value) == "1") << value;
  }
  Write("[PXVN]\nBO_TYPE=2\n");
  EXPECT_FALSE(SettingsAtStart(Path()).PNGAdaptive());

  TSettingsValues values;
  std::filesystem::remove(Path());
  WriteSettingsFile(Path(), values);
  EXPECT_EQ(Read().find("PNGFilter"), std::string::npos);
  values.pngAdaptive = true;
  WriteSettingsFile(Path(), values);
  EXPECT_NE(Read().find("Pallet=0\nPNGFilter=1\n"), std::string::npos) << Read();
  EXPECT_TRUE(SettingsAtStart(Path()).PNGAdaptive());
}

}  // namespace
}  // namespace pxv
