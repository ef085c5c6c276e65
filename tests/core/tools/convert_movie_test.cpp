// pixvane-convert --avi: the files as the frames of one movie, read back by
// Debian's ffmpeg.
#include <gtest/gtest.h>

#include "support/movie_tools.h"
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

// A damaged picture ends the movie with the frames before it.
TEST(ConvertMovie, DamagedPictureEndsAShorterMovie) {
  TTempFolder folder;
  SavedPictures(folder);
  WriteBytes(folder / "bad.png", "\x89PNG\r\n\x1a\n broken");
  const TRunResult run = RunConvert(folder.Root(), {"--avi", "movie.avi", "--size", "40x30", "--codec", "dib",
                                                    "p0.PNG", "p1.PNG", "bad.png", "p2.PNG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("bad.png: "), std::string::npos) << run.Err;
  const std::string movie = (folder / "movie.avi").string();
  EXPECT_EQ(Probe(movie).at(0).Frames, 2);
  EXPECT_EQ(DecodeErrors(movie), "");
  EXPECT_FALSE(fs::exists(folder / "movie_.avi"));
}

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
