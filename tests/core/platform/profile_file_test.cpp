#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

struct IntegerCase {
  const char* name;
  const char* value;
  std::optional<int> expected;
};

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, Parses) {
  EXPECT_EQ(ParseProfileInteger(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileInteger,
    ::testing::Values(IntegerCase{"Decimal", "75", 75}, IntegerCase{"Zero", "0", 0},
                      IntegerCase{"Negative", "-12", -12}, IntegerCase{"Plus", "+7", 7},
                      IntegerCase{"HexLower", "0x1f", 31}, IntegerCase{"HexUpper", "0X1F", 31},
                      IntegerCase{"HexAllBitsIsMinusOne", "0xFFFFFFFF", -1},
                      IntegerCase{"HexTooWide", "0x100000000", std::nullopt},
                      IntegerCase{"HexPrefixOnly", "0x", std::nullopt},
                      IntegerCase{"HexBadDigit", "0x1G", std::nullopt},
                      IntegerCase{"Garbage", "abc", std::nullopt},
                      IntegerCase{"TrailingGarbage", "12abc", std::nullopt},
                      IntegerCase{"Empty", "", std::nullopt},
                      IntegerCase{"SignOnly", "-", std::nullopt},
                      IntegerCase{"TwoSigns", "+-3", std::nullopt},
                      IntegerCase{"Fraction", "1.5", std::nullopt},
                      IntegerCase{"Largest", "2147483647", 2147483647},
                      IntegerCase{"TooLarge", "2147483648", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class ProfileFile : public TempFolderTest {
 protected:
  std::string path() const { return PathOf("pxvn.ini"); }
};

TEST_F(ProfileFile, MissingFileGivesDefaults) {
  const TProfileFile ini(path());
  EXPECT_EQ(ini.ReadInteger("PXVN", "BO_ComB", 75), 75);
  EXPECT_EQ(ini.ReadString("PXVN", "Name", "none"), "none");
  EXPECT_TRUE(ini.ReadBool("PXVN", "File", true));
}

TEST_F(ProfileFile, OnlySectionHeaderGivesDefaults) {
  WriteText(path(), "[PXVN]");
  EXPECT_EQ(TProfileFile(path()).ReadInteger("PXVN", "BO_TYPE", 3), 3);
}

TEST_F(ProfileFile, ReadsValuesOfTheNamedSectionOnly) {
  WriteText(path(), "File=9\n[Other]\nFile=5\n[PXVN]\nDrag=1\nBO_ComB=0x50\nStretch=yes\n"
                    "[Later]\nBO_TYPE=2\n");
  const TProfileFile ini(path());
  EXPECT_EQ(ini.ReadInteger("PXVN", "File", 0), 0);
  EXPECT_TRUE(ini.ReadBool("PXVN", "Drag", false));
  EXPECT_EQ(ini.ReadInteger("PXVN", "BO_ComB", 75), 80);
  EXPECT_EQ(ini.ReadInteger("PXVN", "Stretch", 4), 4);
  EXPECT_EQ(ini.ReadInteger("PXVN", "BO_TYPE", 1), 1);
  EXPECT_EQ(ini.ReadInteger("Later", "BO_TYPE", 1), 2);
}

TEST_F(ProfileFile, NamesIgnoreCaseAndSpaces) {
  WriteText(path(), "  [ pxvn ]  \r\n  bo_comb =  42 \r\n");
  EXPECT_EQ(TProfileFile(path()).ReadInteger("PXVN", "BO_ComB", 0), 42);
}

TEST_F(ProfileFile, LinesMayEndInCarriageReturnsAlone) {
  WriteText(path(), "[PXVN]\rBO_TYPE=2\rFile=1");
  EXPECT_EQ(TProfileFile(path()).ReadInteger("PXVN", "BO_TYPE", 0), 2);
  EXPECT_EQ(TProfileFile(path()).ReadInteger("PXVN", "File", 0), 1);
}

TEST_F(ProfileFile, FirstMatchWinsAndQuotesAreDropped) {
  WriteText(path(), "[A]\nk=\"quoted value\"\nK=second\n[a]\nk=third\n");
  EXPECT_EQ(TProfileFile(path()).ReadString("A", "K", ""), "quoted value");
}

TEST_F(ProfileFile, EmptyValueIsEmptyStringButDefaultInteger) {
  WriteText(path(), "[S]\nk=\n");
  const TProfileFile ini(path());
  EXPECT_EQ(ini.ReadString("S", "k", "default"), "");
  EXPECT_EQ(ini.ReadInteger("S", "k", 6), 6);
}

TEST_F(ProfileFile, WriteCreatesFileWithSection) {
  TProfileFile ini(path());
  ini.WriteBool("PXVN", "Stretch", true);
  ini.WriteInteger("PXVN", "BO_ComB", 75);
  EXPECT_EQ(ReadText(path()), "[PXVN]\nStretch=1\nBO_ComB=75\n");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(ProfileFile, WriteKeepsOtherSectionsKeysAndOrder) {
  WriteText(path(), "; settings\r\n[Other]\r\nx=1\r\n\r\n[pxvn]\r\nDrag=0\r\nkeep=this\r\n\r\n"
                    "[Tail]\r\ny=2\r\n");
  TProfileFile ini(path());
  ini.WriteInteger("PXVN", "drag", 1);
  ini.WriteInteger("PXVN", "BO_TYPE", 3);
  EXPECT_EQ(ReadText(path()), "; settings\r\n[Other]\r\nx=1\r\n\r\n[pxvn]\r\ndrag=1\r\nkeep=this\r\n"
                              "BO_TYPE=3\r\n\r\n[Tail]\r\ny=2\r\n");
}

TEST_F(ProfileFile, ByteOrderMarkIsSkippedOnReadAndKeptOnWrite) {
  WriteText(path(), "\xEF\xBB\xBF[PXVN]\nFile=1\n");
  TProfileFile ini(path());
  EXPECT_TRUE(ini.ReadBool("PXVN", "File", false));
  ini.WriteInteger("PXVN", "Drag", 1);
  EXPECT_EQ(ReadText(path()), "\xEF\xBB\xBF[PXVN]\nFile=1\nDrag=1\n");
}

TEST(ProfileText, WrittenKeyReadsBackWhateverTheText) {
  for (const std::string text : {"", "x", "[PXVN", "\xEF\xBB\xBF\xEF\xBB\xBF[PXVN]\nFile=2",
                                 "[pxvn]\r\n file = 7 \r\n[PXVN]\nFile=3", "[pxvn\r\r", "[A]\rFile=5\r[PXVN]\rFile=4"}) {
    const std::string updated = SetProfileValue(text, "PXVN", "File", "1");
    EXPECT_EQ(FindProfileValue(updated, "pxvn", "FILE"), "1") << text;
  }
}

TEST_F(ProfileFile, WriteAddsMissingSectionAtTheEnd) {
  WriteText(path(), "[Other]\nx=1");
  TProfileFile(path()).WriteString("PXVN", "File", "0");
  EXPECT_EQ(ReadText(path()), "[Other]\nx=1\n[PXVN]\nFile=0\n");
}

TEST_F(ProfileFile, WrittenValuesReadBack) {
  TProfileFile ini(path());
  ini.WriteInteger("PXVN", "BO_ComA", -5);
  ini.WriteString("PXVN", "Name", "ピクスベイン");
  EXPECT_EQ(ini.ReadInteger("PXVN", "BO_ComA", 0), -5);
  EXPECT_EQ(ini.ReadString("PXVN", "Name", ""), "ピクスベイン");
}

TEST_F(ProfileFile, UnwritableFolderRaisesWithThePath) {
  const std::string missing = PathOf("gone/pxvn.ini");
  try {
    TProfileFile(missing).WriteInteger("PXVN", "File", 1);
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), missing + " に書き込めません");
  }
}

TEST_F(ProfileFile, AFolderInPlaceOfTheFileReadsAsNoneAndCannotBeWritten) {
  std::filesystem::create_directory(path());
  EXPECT_EQ(TProfileFile(path()).ReadInteger("PXVN", "BO_ComB", 75), 75);
  try {
    TProfileFile(path()).WriteInteger("PXVN", "File", 1);
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), path() + " に書き込めません");
  }
}

TEST_F(ProfileFile, FailedWriteLeavesOldFile) {
  const std::string old = "[PXVN]\nBO_ComB=75\n" + std::string(2000, ';') + "\n";
  WriteText(path(), old);
  {
    FileSizeLimit limit(500);
    EXPECT_THROW(TProfileFile(path()).WriteInteger("PXVN", "BO_ComB", 10), EIniFileException);
  }
  EXPECT_EQ(ReadText(path()), old);
  EXPECT_EQ(FileCount(), 1);
}

}  // namespace
}  // namespace pxv
