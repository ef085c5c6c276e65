// The converter facing hostile input and interruptions: pictures declared far
// over the picture budget, or more than their files can hold, are refused at
// once in little memory (the peak resident memory of the converter process,
// from getrusage), every kind of unreadable file gets its own line, and a
// signal in the middle of writing leaves only what was there before.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kHostile = fs::path(PIXVANE_TEST_DATA) / "hostile";
// AddressSanitizer's own memory (shadow and allocator) adds some 36 MB to the
// converter's peak with the shipped plug-ins loaded, before any file is read.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMostKilobytes = 90 * 1024;
#else
constexpr long kMostKilobytes = 50 * 1024;
#endif

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct THostileCase {
  const char* file;
  const char* message;
  bool plugIns = false;  // the shipped plug-ins decode it
};
void PrintTo(const THostileCase& c, std::ostream* os) { *os << c.file; }

class HostileFile : public testing::TestWithParam<THostileCase> {};

TEST_P(HostileFile, IsRefusedAtOnceInLittleMemory) {
  const std::string name = GetParam().file;
  std::vector<std::vector<std::string>> commands = {{"--info", name}, {"--to", "png", name}};
  for (auto& arguments : commands) {
    if (GetParam().plugIns) arguments.insert(arguments.end() - 1, {"--plugins", MagPlugInFolder().string()});
    TTempFolder folder;
    fs::copy_file(kHostile / name, folder / name);
    const TRunResult run = RunConvert(folder.Root(), arguments);
    EXPECT_EQ(run.Status, 1) << arguments[0];
    EXPECT_EQ(run.Err, name + ": " + GetParam().message + "\n" "pixvane-convert: 1 of 1 files failed\n");
    EXPECT_LE(run.PeakKilobytes, kMostKilobytes) << arguments[0];
    RecordProperty(arguments[0] == "--info" ? "info_peak_kb" : "convert_peak_kb", int(run.PeakKilobytes));
    EXPECT_EQ(Listing(folder.Root()), std::vector<std::string>{name});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Converter, HostileFile,
    testing::Values(THostileCase{"progressive_65500x65500.jpg", "Image too big: 65500 x 65500 pixels"},
                    THostileCase{"rle4_100000x100000.bmp", "Image too big: 100000 x 100000 pixels"},
                    THostileCase{"rle8_100000x100000.bmp", "Image too big: 100000 x 100000 pixels"},
                    THostileCase{"baseline_30000x30000.jpg", "File too short for a 30000 x 30000 picture"},
                    THostileCase{"progressive_30000x30000.jpg", "File too short for a 30000 x 30000 picture"},
                    THostileCase{"header_only_65535x32767.xyz", "the plug-in XYZ.SPI could not decode it", true},
                    THostileCase{"deflate_65535_samples.tif", "the plug-in TIFF.SPI could not decode it", true},
                    THostileCase{"fax_65535_samples.tif", "the plug-in TIFF.SPI could not decode it", true}),
    [](const auto& info) { return fs::path(info.param.file).stem().string(); });

// RLE codes may legally skip most of a picture, so a small RLE file opens
// within the budget; its information lines come from the header alone.
TEST(ConvertInfo, ReadsTheHeaderOnly) {
  TTempFolder folder;
  const std::string name = "rle8_46340x46340.bmp";
  fs::copy_file(kHostile / name, folder / name);
  const TRunResult run = RunConvert(folder.Root(), {"--info", name});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("サイズ: 46340x46340\n色数: 8Bit/256色\n"), std::string::npos) << run.Out;
  EXPECT_LE(run.PeakKilobytes, kMostKilobytes);
}

TEST(ConvertErrorLines, SayWhatHappened) {
  TTempFolder folder;
  fs::create_directory(folder / "folder.png");
  fs::create_symlink("loop.bmp", folder / "loop.bmp");
  fs::copy_file(kHostile / "damaged.mag", folder / "damaged.mag");
  WriteBytes(folder / "unknown.xyz", "no format at all");
  const std::vector<std::string> files = {"folder.png", "loop.bmp", "gone.jpg", "damaged.mag", "unknown.xyz"};
  const std::string expected =
      "folder.png: is a folder\n"
      "loop.bmp: could not be read: Too many levels of symbolic links\n"
      "gone.jpg: file not found\n"
      "damaged.mag: the plug-in MAG.SPI could not decode it\n"
      "unknown.xyz: no decoder reads this file\n"
      "pixvane-convert: 5 of 5 files failed\n";
  for (const char* mode : {"--info", "--to=png"}) {
    std::vector<std::string> arguments = {mode, "-j1", "--plugins", MagPlugInFolder().string()};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const TRunResult run = RunConvert(folder.Root(), arguments);
    EXPECT_EQ(run.Status, 1) << mode;
    EXPECT_EQ(run.Err, expected) << mode;
  }
  EXPECT_EQ(Listing(folder.Root()),
            (std::vector<std::string>{"damaged.mag", "folder.png", "loop.bmp", "unknown.xyz"}));
}

// A 24-bit BMP of noise, which deflate's best level takes a while to compress.
void WriteNoiseBmp(const fs::path& path, int side) {
  const std::uint32_t rowBytes = std::uint32_t(side) * 3, pixelBytes = rowBytes * std::uint32_t(side);
  std::string bytes = "BM";
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(char(value >> (8 * i)));
  };
  put(54 + pixelBytes, 4), put(0, 4), put(54, 4);
  put(40, 4), put(std::uint32_t(side), 4), put(std::uint32_t(side), 4), put(1, 2), put(24, 2), put(0, 4);
  put(pixelBytes, 4), put(3780, 4), put(3780, 4), put(0, 4), put(0, 4);
  std::uint32_t state = 12345;
  for (std::uint32_t i = 0; i < pixelBytes; ++i) {
    state = state * 1664525u + 1013904223u;
    bytes.push_back(char(state >> 24));
  }
  WriteBytes(path, bytes);
}

// The converter's temporary has no name in the folder: it is found among the
// process's open files, a file of that folder no longer (or not yet) linked.
bool TemporaryFileIsGrowing(int pid, const fs::path& folder) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    struct stat info {};
    if (target.starts_with(folder.string() + "/") && target.ends_with(" (deleted)") &&
        ::stat(fd.path().c_str(), &info) == 0 && info.st_size > 0)
      return true;
  }
  return false;
}

struct TInterruptCase {
  const char* name;
  int signal;
  bool oldTarget;
};
void PrintTo(const TInterruptCase& c, std::ostream* os) { *os << c.name; }

class InterruptedConversion : public testing::TestWithParam<TInterruptCase> {};

TEST_P(InterruptedConversion, LeavesOnlyWhatWasThere) {
  TTempFolder folder;
  WriteNoiseBmp(folder / "big.bmp", 2500);
  if (GetParam().oldTarget) WriteBytes(folder / "big.PNG", "the old target");
  TConvertProcess convert(folder.Root(), {"--to", "png", "--png", "high", "big.bmp"});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!TemporaryFileIsGrowing(convert.Pid(), folder.Root()) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(TemporaryFileIsGrowing(convert.Pid(), folder.Root())) << "the writing never started";
  kill(convert.Pid(), GetParam().signal);
  const TRunResult run = convert.Wait();
  EXPECT_EQ(run.Signal, GetParam().signal) << "status " << run.Status << ": " << run.Err;
  if (GetParam().oldTarget) {
    EXPECT_EQ(Listing(folder.Root()), (std::vector<std::string>{"big.PNG", "big.bmp"}));
    EXPECT_EQ(ReadBytes(folder / "big.PNG"), "the old target");
  } else {
    EXPECT_EQ(Listing(folder.Root()), std::vector<std::string>{"big.bmp"});
  }
}

INSTANTIATE_TEST_SUITE_P(Converter, InterruptedConversion,
                         testing::Values(TInterruptCase{"TermOverAnOldTarget", SIGTERM, true},
                                         TInterruptCase{"TermWithoutOne", SIGTERM, false},
                                         TInterruptCase{"Int", SIGINT, true},
                                         TInterruptCase{"Hangup", SIGHUP, true},
                                         TInterruptCase{"Kill", SIGKILL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pxv::test
