// Uncompressed movies as ffmpeg reads them: every frame format and awkward
// size, stretched pictures, the segments of a large movie.
#include <gtest/gtest.h>

#include "capture/avi_writer.h"
#include "support/movie_tools.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

using test::Probe;

struct TFrameCase {
  int Bits, Width, Height;
};

std::string CaseName(const testing::TestParamInfo<TFrameCase>& info) {
  return std::to_string(info.param.Bits) + "bit_" + std::to_string(info.param.Width) + "x" +
         std::to_string(info.param.Height);
}

class RawMovie : public TempFolderTest, public testing::WithParamInterface<TFrameCase> {};

// Three frames of noise at the frame's own size come back pixel for pixel.
TEST_P(RawMovie, DecodesToTheFramesPixels) {
  const TFrameCase c = GetParam();
  TAviWriter writer;
  writer.FileName = PathOf("movie.avi");
  writer.Width = c.Width;
  writer.Height = c.Height;
  writer.Compress = false;
  writer.SetBitDepth(c.Bits);
  writer.SetFrameRate(24);
  std::vector<std::uint8_t> expected;
  ASSERT_TRUE(writer.StartAvi());
  for (unsigned i = 0; i < 3; ++i) {
    const TBitmap picture = test::Noise(c.Width, c.Height, i + 1);
    ASSERT_TRUE(writer.AddFrame(picture));
    const std::vector<std::uint8_t> pixels = test::PackedPixels(picture, c.Bits);
    expected.insert(expected.end(), pixels.begin(), pixels.end());
  }
  writer.FinishAvi();

  const auto streams = Probe(writer.FileName);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].Codec, "rawvideo");
  EXPECT_EQ(streams[0].PixelFormat, c.Bits == 24 ? "bgr24" : "rgb555le");
  EXPECT_EQ(streams[0].Width, c.Width);
  EXPECT_EQ(streams[0].Height, c.Height);
  EXPECT_EQ(streams[0].Rate, "24/1");
  EXPECT_EQ(streams[0].Frames, 3);
  EXPECT_EQ(streams[0].Packets, 3);
  EXPECT_EQ(test::DecodeErrors(writer.FileName), "");
  EXPECT_EQ(test::DecodedFrames(writer.FileName, c.Bits == 24 ? "bgr24" : "rgb555le"), expected);
  EXPECT_EQ(FileCount(), 1);  // no temporary file left
}

std::vector<TFrameCase> FrameCases() {
  std::vector<TFrameCase> cases;
  for (int bits : {16, 24})
    for (int width : {1, 2, 3, 321})
      for (int height : {1, 240}) cases.push_back({bits, width, height});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Formats, RawMovie, testing::ValuesIn(FrameCases()), CaseName);

class MovieFrames : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    writer.FileName = PathOf("movie.avi");
    writer.Compress = false;
    writer.SetBitDepth(24);
  }
  // A movie of the pictures at that frame size.
  void Make(int width, int height, const std::vector<TBitmap>& pictures) {
    writer.Width = width;
    writer.Height = height;
    ASSERT_TRUE(writer.StartAvi());
    for (const TBitmap& picture : pictures) ASSERT_TRUE(writer.AddFrame(picture));
    ASSERT_TRUE(writer.FinishAvi());
  }
  std::vector<std::uint8_t> Decoded() const { return test::DecodedFrames(writer.FileName, "bgr24"); }

  TAviWriter writer;
};

// Aspect not kept: 4 x 2 drawn over 2 x 4 takes the pixel under each centre,
// every other column and each row twice.
TEST_F(MovieFrames, PicturesAreStretchedOverTheWholeFrame) {
  const TBitmap picture = test::Noise(4, 2, 7);
  Make(2, 4, {picture});
  TBitmap expected(2, 4, TPixelFormat::pf24bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) expected.SetPixel(x, y, picture.GetPixel(2 * x + 1, y / 2));
  EXPECT_EQ(Decoded(), test::PackedPixels(expected, 24));
}

// A picture that did not load (empty) repeats the previous frame.
TEST_F(MovieFrames, EmptyPictureRepeatsThePreviousFrame) {
  const TBitmap picture = test::Noise(5, 3, 3);
  Make(5, 3, {picture, TBitmap()});
  std::vector<std::uint8_t> twice = test::PackedPixels(picture, 24);
  twice.insert(twice.end(), twice.begin(), twice.end());
  EXPECT_EQ(Decoded(), twice);
}

// A small segment limit: the movie spans several RIFF segments, with sound,
// and every frame and sample is still found.
TEST_F(MovieFrames, LargeMovieSpansSegmentsWithSound) {
  writer.SegmentLimit = 100000;  // about ten 64 x 48 frames
  writer.SetFrameRate(10);
  std::vector<TBitmap> pictures;
  std::vector<std::uint8_t> expected;
  for (unsigned i = 0; i < 40; ++i) {
    pictures.push_back(test::Noise(64, 48, i));
    const auto pixels = test::PackedPixels(pictures.back(), 24);
    expected.insert(expected.end(), pixels.begin(), pixels.end());
  }
  // 4.5 s of 8 kHz 16-bit stereo sound, longer than the 4 s of pictures.
  const std::string wave = PathOf("sound.wav");
  test::WriteFile(wave, test::BuildWave({{"fmt ", test::FormatBody(16, 2, 8000, 16)},
                                         {"data", test::Samples(8000 * 4 * 9 / 2, 5)}}));
  writer.SoundFile = wave;
  Make(64, 48, pictures);

  const std::vector<std::uint8_t> bytes = test::ReadFile(writer.FileName);
  const std::string text(bytes.begin(), bytes.end());
  std::size_t segments = 0;
  for (std::size_t at = text.find("AVIX"); at != std::string::npos; at = text.find("AVIX", at + 1)) ++segments;
  EXPECT_GE(segments, 3u);
  const auto streams = Probe(writer.FileName);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].Frames, 40);
  EXPECT_EQ(streams[0].Packets, 40);
  EXPECT_EQ(streams[1].Codec, "pcm_s16le");
  EXPECT_EQ(test::DecodeErrors(writer.FileName), "");
  EXPECT_EQ(Decoded(), expected);
  EXPECT_EQ(test::SoundMd5(writer.FileName), test::SoundMd5(wave));
  EXPECT_EQ(FileCount(), 2);
}

}  // namespace
}  // namespace pxv
