// pixvane-convert --avi: the files as the frames of one movie, read back by
// Debian's ffmpeg.
#include <gtest/gtest.h>

#include "support/movie_tools.h"
#include "support/small_disk.h"
#include "convert_process.h"
#include "test_pictures.h"

namespace pxv::test {
namespace {

namespace fs = std::filesystem;

// Three 24-bit pictures of 40 x 30 saved as PNG (lossless) in the folder.
std::vector<TBitmap> SavedPictures(const TTempFolder& folder) {
  std::vector<TBitmap> pictures;
  for (unsigned i = 0; i < 3; ++i) {
    pictures.push_back(Noise(40, 30, i));
    SavePicture(pictures.back(), folder / ("p" + std::to_string(i)), 2);
  }
  return pictures;
}

TEST(ConvertMovie, RawFramesWithSoundTrack) {
  TTempFolder folder;
  const std::vector<TBitmap> pictures = SavedPictures(folder);
  WriteFile((folder / "sound.wav").string(),
            BuildWave({{"fmt ", FormatBody(16, 2, 8000, 16)}, {"data", Samples(32000, 3)}}));
  const TRunResult run = RunConvert(folder.Root(), {"--avi", "movie.avi", "--fps", "3", "--size", "40x30",
                                                    "--codec", "dib", "--bits", "16", "--sound", "sound.wav",
                                                    "p0.PNG", "p1.PNG", "p2.PNG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string movie = (folder / "movie.avi").string();
  const auto streams = Probe(movie);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].Codec, "rawvideo");
  EXPECT_EQ(streams[0].PixelFormat, "rgb555le");
  EXPECT_EQ(streams[0].Rate, "3/1");
  EXPECT_EQ(streams[0].Frames, 3);
  std::vector<std::uint8_t> expected;
  for (const TBitmap& picture : pictures) {
    const auto pixels = PackedPixels(picture, 16);
    expected.insert(expected.end(), pixels.begin(), pixels.end());
  }
  EXPECT_EQ(DecodedFrames(movie, "rgb555le"), expected);
  EXPECT_EQ(SoundMd5(movie), SoundMd5((folder / "sound.wav").string()));
}

// A file that decodes to nothing is reported and repeats the previous frame.
TEST(ConvertMovie, MjpgFramesAndAMissingFile) {
  TTempFolder folder;
  SavedPictures(folder);
  const TRunResult run = RunConvert(folder.Root(), {"--avi", "movie.avi", "--size", "80x60", "--codec", "mjpg",
                                                    "--bits", "24", "p0.PNG", "missing.png", "p2.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("missing.png: "), std::string::npos) << run.Err;
  const std::string movie = (folder / "movie.avi").string();
  const auto streams = Probe(movie);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].Codec, "mjpeg");
  EXPECT_EQ(streams[0].Width, 80);
  EXPECT_EQ(streams[0].Rate, "24/1");
  EXPECT_EQ(streams[0].Frames, 3);
  EXPECT_EQ(DecodeErrors(movie), "");
}

// Whatever stops a run leaves the old movie byte for byte and no temporary
// file: a damaged picture, a sound file that cannot be read, a list without
// one readable picture, a disk that fills while the frames or the sound are
// written (a real full tmpfs, which needs root). The line names the cause.
struct TFailedRun {
  const char* name;
  std::vector<std::string> arguments;
  const char* cause;  // found in the error lines
  bool smallDisk = false;
};
void PrintTo(const TFailedRun& c, std::ostream* os) { *os << c.name; }

class FailedMovieRun : public testing::TestWithParam<TFailedRun> {};

TEST_P(FailedMovieRun, LeavesTheOldMovie) {
  TTempFolder folder;
  SavedPictures(folder);
  WriteBytes(folder / "bad.png", "\x89PNG\r\n\x1a\n broken");
  WriteFile((folder / "bad.wav").string(), BuildWave({{"data", Samples(64, 1)}}));
  WriteFile((folder / "long.wav").string(),
            BuildWave({{"fmt ", FormatBody(16, 2, 8000, 16)}, {"data", Samples(400000, 3)}}));
  // 160 KiB: room for the old movie and 40 x 30 frames, not for the sound or large frames.
  TSmallDisk disk(folder / "disk", 160 * 1024);
  if (GetParam().smallDisk && !disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string old(4000, 'o');
  WriteBytes(folder / "disk" / "movie.avi", old);
  std::vector<std::string> arguments = {"--avi", "disk/movie.avi", "--codec", "dib"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const TRunResult run = RunConvert(folder.Root(), arguments);
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find(GetParam().cause), std::string::npos) << run.Err;
  EXPECT_EQ(ReadBytes(folder / "disk" / "movie.avi"), old);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder / "disk")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"movie.avi"});
}

INSTANTIATE_TEST_SUITE_P(
    ConvertMovie, FailedMovieRun,
    testing::Values(
        TFailedRun{"DamagedPicture", {"--size", "40x30", "p0.PNG", "p1.PNG", "bad.png", "p2.PNG"}, "bad.png: "},
        TFailedRun{"UnreadableSound", {"--size", "40x30", "--sound", "bad.wav", "p0.PNG"},
                   "disk/movie.avi: 指定された音声ﾌｧｲﾙが解析出来ません."},
        TFailedRun{"NoPictureAtAll", {"--size", "40x30", "missing.png", "gone.png"},
                   "disk/movie.avi: not written: no picture could be read"},
        TFailedRun{"DiskFullWithTheFrames", {"--size", "400x300", "--bits", "24", "p0.PNG", "p1.PNG", "p2.PNG"},
                   "disk/movie.avi: Cannot write file \"disk/movie.avi\". No space left on device", true},
        TFailedRun{"DiskFullWithTheSound", {"--size", "40x30", "--sound", "long.wav", "p0.PNG", "p1.PNG"},
                   "No space left on device", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertMovie, WrongUsage) {
  TTempFolder folder;
  const std::vector<std::vector<std::string>> cases = {
      {"--fps", "5", "a.png"},
      {"--avi", "m.avi", "--size", "0x10", "a.png"},
      {"--avi", "m.avi", "--size", "320", "a.png"},
      {"--avi", "m.avi", "--fps", "31", "a.png"},
      {"--avi", "m.avi", "--to", "png", "a.png"},
      {"--avi", "m.avi", "--info", "a.png"},
      {"--avi", "m.avi"},
  };
  for (const auto& arguments : cases) {
    const TRunResult run = RunConvert(folder.Root(), arguments);
    EXPECT_EQ(run.Status, 2) << arguments[0] << " " << arguments[1];
    EXPECT_FALSE(fs::exists(folder / "m.avi"));
  }
}

}  // namespace
}  // namespace pxv::test
