// How a run goes: several jobs, exit statuses, error lines, files never written,
// the progress line and the usage conventions.
#include <gtest/gtest.h>

#include <algorithm>

#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ConvertJobs, ManyAtATimeWriteTheSameFilesAsOneAtATime) {
  TTempFolder folder;
  std::vector<std::string> files;
  const TPictureKind kinds[] = {TPictureKind::TrueColour, TPictureKind::Palette256, TPictureKind::Palette16,
                                TPictureKind::Mono};
  for (int i = 0; i < 12; ++i) {
    const fs::path written = SavePicture(MakePicture(kinds[i % 4]), folder / ("p" + std::to_string(i)), i % 3);
    files.push_back(written.filename().string());
  }
  // Pictures whose targets share a name: the first file of the list writes it,
  // the later one is reported.
  files.push_back(SavePicture(MakePicture(TPictureKind::Mono), folder / "p0", 2).filename().string());
  files.push_back(SavePicture(MakePicture(TPictureKind::Palette16), folder / "p1", 2).filename().string());
  for (const char* format : {"png", "mag", "jpeg"}) {
    for (const char* jobs : {"1", "8"}) {
      const std::string out = std::string("out_") + format + "_" + jobs;
      fs::create_directory(folder / out);
      std::vector<std::string> arguments = {"-j", jobs, "--to", format, "--out", out,
                                            "--plugins", MagPlugInFolder().string()};
      arguments.insert(arguments.end(), files.begin(), files.end());
      const TRunResult run = RunConvert(folder.Root(), arguments);
      ASSERT_EQ(run.Status, 1) << run.Err;
      EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 3) << run.Err;
      EXPECT_TRUE(run.Err.ends_with("\npixvane-convert: 2 of 14 files failed\n")) << run.Err;
    }
    const std::string one = std::string("out_") + format + "_1", many = std::string("out_") + format + "_8";
    const std::vector<std::string> names = FolderListing(folder / one);
    EXPECT_EQ(names.size(), 12u);
    ASSERT_EQ(FolderListing(folder / many), names);
    for (const std::string& name : names)
      EXPECT_EQ(ReadBytes(folder / one / name), ReadBytes(folder / many / name)) << format << " " << name;
  }
}

TEST(ConvertJobs, TargetThatIsAnotherInputIsNotWrittenButOwnSourceIsReplaced) {
  // b.BMP is converted to BMP in place; b.PNG would be written over the input
  // b.BMP, so it is refused and b.BMP keeps its own picture.
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "b", 0);
  SavePicture(MakePicture(TPictureKind::Mono), folder / "b", 2);
  const std::string expected = ReadBytes(SavePicture(LoadPicture(folder / "b.BMP"), folder / "expected", 0));
  for (const char* jobs : {"1", "4"}) {
    const TRunResult run = RunConvert(folder.Root(), {"-j", jobs, "b.BMP", "b.PNG"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "b.PNG: not written: b.BMP is the input b.BMP of this run\n"
                       "pixvane-convert: 1 of 2 files failed\n");
    EXPECT_EQ(ReadBytes(folder / "b.BMP"), expected);
  }
}

TEST(ConvertJobs, OneTargetIsWrittenOnceByTheFirstInputThatPlansIt) {
  const fs::path same = fs::path(PIXVANE_TEST_DATA) / "same_name";
  for (const char* jobs : {"1", "4"}) {
    TTempFolder folder;
    fs::create_directory(folder / "out");
    const TRunResult run = RunConvert(folder.Root(), {"-j", jobs, "--to", "png", "--out", "out", "--plugins",
                                                      MagPlugInFolder().string(), (same / "hopper.tif").string(),
                                                      (same / "hopper.dds").string()});
    EXPECT_EQ(run.Status, 1);
    const std::string dds = (same / "hopper.dds").string(), tif = (same / "hopper.tif").string();
    EXPECT_EQ(run.Err, dds + ": not written: out/hopper.PNG is already written from " + tif + " in this run\n" +
                           "pixvane-convert: 1 of 2 files failed\n");
    EXPECT_EQ(FolderListing(folder / "out"), std::vector<std::string>{"hopper.PNG"});
    // The picture is the first file's: hopper.tif is blue.
    const TBitmap written = LoadPicture(folder / "out" / "hopper.PNG");
    EXPECT_EQ(written.ScanLine(0)[0], 0xcc);
  }
}

TEST(ConvertJobs, NamesDifferingInCaseAreSeparatePictures) {
  // On Linux a.png and a.PNG are two files: converting both to PNG must not
  // replace a.PNG with a.png's picture before a.PNG is read.
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "a", 2);
  fs::rename(folder / "a.PNG", folder / "a.png");
  SavePicture(MakePicture(TPictureKind::Palette16), folder / "a", 2);
  const std::string expected = ReadBytes(SavePicture(LoadPicture(folder / "a.PNG"), folder / "expected", 0));
  const TRunResult run = RunConvert(folder.Root(), {"--to", "png", "a.png", "a.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "a.png: not written: a.PNG is the input a.PNG of this run\n"
                     "pixvane-convert: 1 of 2 files failed\n");
  EXPECT_EQ(ReadBytes(SavePicture(LoadPicture(folder / "a.PNG"), folder / "after", 0)), expected);
  EXPECT_TRUE(fs::exists(folder / "a.png"));
}

TEST(ConvertJobs, OwnSourceIsReplaced) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::TrueColour), folder / "X", 1);
  const std::string before = ReadBytes(folder / "X.JPG");
  const TRunResult run = RunConvert(folder.Root(), {"--to", "jpg", "--quality", "10", "X.JPG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(ReadBytes(folder / "X.JPG"), before);
}

TEST(ConvertJobs, LinesShowShiftJisNamesDecoded) {
  TTempFolder folder;
  const std::string shiftJis = "\x89\xe6\x91\x9c.png";  // 画像.png
  WriteBytes(folder / shiftJis, "this is not a picture");
  const TRunResult run = RunConvert(folder.Root(), {shiftJis});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "画像.png: Not PNG Image\n" "pixvane-convert: 1 of 1 files failed\n");
}

class ConvertErrors : public testing::Test {
 protected:
  void SetUp() override {
    SavePicture(MakePicture(TPictureKind::TrueColour), folder_ / "good", 2);
    SavePicture(MakePicture(TPictureKind::Palette16), folder_ / "later", 2);
    WriteBytes(folder_ / "broken.png", "this is not a picture");
    fs::copy_file(folder_ / "good.PNG", folder_ / "picture.gif");
    fs::copy_file(folder_ / "good.PNG", folder_ / "picture.xyz");
  }
  TTempFolder folder_;
};

TEST_F(ConvertErrors, FailedFileGetsItsLineAndTheOthersAreConverted) {
  const TRunResult run = RunConvert(folder_.Root(), {"-j1", "good.PNG", "broken.png", "later.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "broken.png: Not PNG Image\n" "pixvane-convert: 1 of 3 files failed\n");
  EXPECT_TRUE(fs::exists(folder_ / "good.BMP"));
  EXPECT_TRUE(fs::exists(folder_ / "later.BMP"));
  EXPECT_FALSE(fs::exists(folder_ / "broken.BMP"));
}

TEST_F(ConvertErrors, StopOnErrorStartsNoFurtherFile) {
  const TRunResult run = RunConvert(folder_.Root(), {"--stop-on-error", "-j", "1", "good.PNG", "broken.png",
                                                     "later.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "broken.png: Not PNG Image\n" "pixvane-convert: 1 of 3 files failed, 1 not started\n");
  EXPECT_TRUE(fs::exists(folder_ / "good.BMP"));
  EXPECT_FALSE(fs::exists(folder_ / "later.BMP"));
}

TEST_F(ConvertErrors, FileWithoutPictureIsNeverWritten) {
  // After good.PNG the previous picture must not reach the targets of the others.
  const TRunResult run = RunConvert(folder_.Root(), {"-j1", "good.PNG", "picture.gif", "picture.xyz",
                                                     "vanished.png"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err,
            "picture.gif: no decoder reads this file\n"
            "picture.xyz: no decoder reads this file\n"
            "vanished.png: file not found\n"
            "pixvane-convert: 3 of 4 files failed\n");
  EXPECT_TRUE(fs::exists(folder_ / "good.BMP"));
  EXPECT_FALSE(fs::exists(folder_ / "picture.BMP"));
  EXPECT_FALSE(fs::exists(folder_ / "vanished.BMP"));
}

TEST_F(ConvertErrors, FailedWriteGetsItsLine) {
  fs::create_directories(folder_ / "out" / "good.BMP");  // a folder where the file should go
  const TRunResult run = RunConvert(folder_.Root(), {"--out", "out", "good.PNG", "later.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Err.starts_with("good.PNG: ")) << run.Err;
  EXPECT_TRUE(run.Err.ends_with("\npixvane-convert: 1 of 2 files failed\n")) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 2) << run.Err;
  EXPECT_TRUE(fs::exists(folder_ / "out" / "later.BMP"));
}

TEST(ConvertPlugIns, CurrentFolderPlugInsDecodeGIFsAndOtherExtensions) {
  // The test plug-in reads any data beginning "GIF8" as a 2 x 1 picture.
  TTempFolder folder;
  fs::copy_file(fs::path(PIXVANE_TEST_PLUGIN_DIR) / "DualA.SPI", folder / "DualA.SPI");
  WriteBytes(folder / "picture.gif", "GIF89a-data");
  WriteBytes(folder / "other.pic", "GIF89a-data");
  const TRunResult run = RunConvert(folder.Root(), {"--to", "png", "other.pic", "picture.gif"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  for (const char* written : {"other.PNG", "picture.PNG"}) {
    ASSERT_TRUE(fs::exists(folder / written)) << written;
    const TBitmap picture = LoadPicture(folder / written);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.GetPixel(1, 0), RGB(255, 0, 0));
  }
}

TEST_F(ConvertErrors, ErrorLinesComeInCommandLineOrder) {
  std::vector<std::string> arguments = {"-j", "8"};
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "broken" + std::to_string(i) + ".png";
    fs::copy_file(folder_ / "broken.png", folder_ / name);
    arguments.push_back(name);
    const std::string good = "good" + std::to_string(i) + ".PNG";
    fs::copy_file(folder_ / "good.PNG", folder_ / good);
    arguments.push_back(good);
    expected += name + ": Not PNG Image\n";
  }
  const TRunResult run = RunConvert(folder_.Root(), arguments);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, expected + "pixvane-convert: 10 of 20 files failed\n");
}

TEST_F(ConvertErrors, VerboseNamesEveryFileWritten) {
  const TRunResult run = RunConvert(folder_.Root(), {"-v", "--to", "png", "good.PNG", "later.PNG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "good.PNG -> good.PNG\nlater.PNG -> later.PNG\n");
}

struct TUsageCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

class ConvertUsage : public testing::TestWithParam<TUsageCase> {};

TEST_P(ConvertUsage, IsRefusedWithStatusTwo) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Mono), folder / "a", 0);
  const TRunResult run = RunConvert(folder.Root(), GetParam().arguments);
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err, std::string("pixvane-convert: ") + GetParam().message +
                         "\nTry 'pixvane-convert --help' for more information.\n");
  EXPECT_EQ(FolderListing(folder.Root()), std::vector<std::string>{"a.BMP"});
}

INSTANTIATE_TEST_SUITE_P(
    WrongUsage, ConvertUsage,
    testing::Values(
        TUsageCase{"NoFiles", {"--to", "png"}, "no files given"},
        TUsageCase{"UnknownLongOption", {"--colour", "a.BMP"}, "unknown option '--colour'"},
        TUsageCase{"UnknownShortOption", {"-x", "a.BMP"}, "unknown option '-x'"},
        TUsageCase{"UnknownFormat", {"--to", "gif", "a.BMP"}, "--to: 'gif' is not one of bmp, jpeg, jpg, png, mag"},
        TUsageCase{"QualityOutOfRange", {"-Q", "101", "a.BMP"}, "--quality: '101' is not a number from 0 to 100"},
        TUsageCase{"QualityNotANumber", {"--quality=high", "a.BMP"},
                   "--quality: 'high' is not a number from 0 to 100"},
        TUsageCase{"NoJobs", {"-j0", "a.BMP"}, "--jobs: '0' is not a number from 1 to 1024"},
        TUsageCase{"MissingArgument", {"a.BMP", "--to"}, "--to needs an argument"},
        TUsageCase{"SwitchWithArgument", {"--quiet=yes", "a.BMP"}, "--quiet takes no argument"},
        TUsageCase{"MissingOutFolder", {"--out", "nowhere", "a.BMP"}, "--out: 'nowhere' is not a folder"},
        TUsageCase{"MissingPlugInFolder", {"--plugins", "nowhere", "a.BMP"},
                   "--plugins: 'nowhere' is not a folder"},
        TUsageCase{"ListWithFiles", {"--list-plugins", "a.BMP"}, "--list-plugins takes no files"},
        TUsageCase{"TwoModes", {"--info", "--list-plugins"}, "--info and --list-plugins cannot be used together"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertCommandLine, HelpListsEveryOption) {
  TTempFolder folder;
  const TRunResult run = RunConvert(folder.Root(), {"--help"});
  EXPECT_EQ(run.Status, 0);
  for (const char* option : {"--to=bmp|jpeg|jpg|png|mag", "-Q, --quality=N", "--png=normal|low|high", "--out=DIR",
                             "--plugins=DIR", "-j, --jobs=N", "--stop-on-error", "--quiet", "--verbose", "--info",
                             "--list-plugins", "--help", "--version", "Exit status"})
    EXPECT_NE(run.Out.find(option), std::string::npos) << option;
}

TEST(ConvertCommandLine, DoubleDashEndsTheOptions) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Mono), folder / "-v", 2);
  const TRunResult run = RunConvert(folder.Root(), {"--to", "bmp", "--", "-v.PNG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(fs::exists(folder / "-v.BMP"));
}

TEST(ConvertCommandLine, OptionsMayFollowTheFilesAndBundle) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Mono), folder / "a", 2);
  const TRunResult run = RunConvert(folder.Root(), {"a.PNG", "-vqj2", "-tbmp"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::exists(folder / "a.BMP"));
}

TEST(ConvertCommandLine, ListsNoPlugInsInAnEmptyFolder) {
  TTempFolder folder;
  const TRunResult run = RunConvert(folder.Root(), {"--list-plugins"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "filter: AllType   [*.*]|*.*|\n");
}

TEST(ConvertCommandLine, ListsTheMagPlugIn) {
  TTempFolder folder;
  const TRunResult run = RunConvert(folder.Root(), {"-l", "-P", MagPlugInFolder().string()});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find("  mask:   *.MAG"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("[*.MAG]|*.MAG|"), std::string::npos) << run.Out;
}

TEST(ConvertProgress, ShowsOnATerminalOnly) {
  TTempFolder folder;
  SavePicture(MakePicture(TPictureKind::Mono), folder / "a", 2);
  const TRunResult terminal = RunConvert(folder.Root(), {"a.PNG"}, true);
  EXPECT_EQ(terminal.Status, 0);
  EXPECT_NE(terminal.Err.find("0/1 a.PNG"), std::string::npos) << terminal.Err;
  EXPECT_NE(terminal.Err.find("1/1 a.PNG"), std::string::npos) << terminal.Err;
  const TRunResult quiet = RunConvert(folder.Root(), {"--quiet", "a.PNG"}, true);
  EXPECT_EQ(quiet.Err, "");
  const TRunResult pipe = RunConvert(folder.Root(), {"a.PNG"});
  EXPECT_EQ(pipe.Err, "");
}

}  // namespace
}  // namespace pxv::test
