// File lists from a file or standard input: names as bytes, one run over the
// whole list, and the last line that counts the failures.
#include <gtest/gtest.h>

#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

TEST(ConvertFileList, NulSeparatedShiftJISNamesFromStandardInputAreAllConverted) {
  TTempFolder folder;
  fs::create_directory(folder / "sub");
  // 画像, 写真 and あ in Shift-JIS (not UTF-8), and a name with a new line in it.
  const std::vector<std::string> stems = {"\x89\xe6\x91\x9c", "\x8e\xca\x90\x5e", "sub/\x82\xa0", "two\nlines"};
  std::string list;
  for (const std::string& stem : stems) {
    SavePicture(MakePicture(TPictureKind::Palette16), folder / stem, 2);
    list += stem + ".PNG" + '\0';
  }
  const TRunResult run = RunConvertFed(folder.Root(), {"--to", "bmp", "--files-from", "-", "-0"}, list);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  for (const std::string& stem : stems) {
    ASSERT_TRUE(fs::exists(folder / (stem + ".BMP"))) << stem;
    EXPECT_EQ(LoadPicture(folder / (stem + ".BMP")).Width(), MakePicture(TPictureKind::Palette16).Width());
  }
}

TEST(ConvertFileList, ListAndCommandLineAreOneRunAndTheLastLineCountsFailures) {
  // b.PNG from the list would be written over b.BMP of the command line.
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "b", 0);
  SavePicture(MakePicture(TPictureKind::Mono), folder / "b", 2);
  SavePicture(MakePicture(TPictureKind::Palette256), folder / "c", 2);
  WriteBytes(folder / "list.txt", "b.PNG\n\nc.PNG\nmissing.png\n");
  const TRunResult run = RunConvert(folder.Root(), {"-j1", "--files-from", "list.txt", "b.BMP"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err,
            "b.PNG: not written: b.BMP is the input b.BMP of this run\n"
            "missing.png: file not found\n"
            "pixvane-convert: 2 of 4 files failed\n");
  EXPECT_TRUE(fs::exists(folder / "c.BMP"));
  EXPECT_EQ(LoadPicture(folder / "b.BMP").PixelFormat(), TPixelFormat::pf24bit) << "b.BMP was replaced";
}

TEST(ConvertFileList, WrongUsage) {
  TTempFolder folder;
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"-0", "a.png"}, "-0 needs --files-from"},
      {{"--files-from", "absent.txt"}, "--files-from: cannot open 'absent.txt': "},
      {{"--files-from", "empty.txt"}, "no files given"},
  };
  WriteBytes(folder / "empty.txt", "\n\n");
  for (const auto& usage : cases) {
    const TRunResult run = RunConvert(folder.Root(), usage.arguments);
    EXPECT_EQ(run.Status, 2) << usage.message;
    EXPECT_NE(run.Err.find(usage.message), std::string::npos) << run.Err;
  }
}

}  // namespace
}  // namespace pxv::test
