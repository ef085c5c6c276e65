// Motion JPEG movies, compressed while adding or in the second pass, and what
// the dialogs' answers do to the file.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "capture/avi_writer.h"
#include "support/movie_tools.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

constexpr int kWidth = 96, kHeight = 64, kFrames = 5;

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  return 10 * std::log10(255.0 * 255.0 * double(a.size()) / std::max(sum, 1e-9));
}

class Compression : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    writer.FileName = PathOf("movie.avi");
    writer.Width = kWidth;
    writer.Height = kHeight;
    writer.SetBitDepth(24);
    writer.SetFrameRate(12);
    writer.Dialogs.Message = [this](const std::string& text, bool) { messages.push_back(text); };
    writer.Dialogs.ChooseCompressor = [this](TCompressorChoice& choice) {
      ++choices;
      choice = chooserAnswer;
      return chooserConfirms;
    };
    writer.Dialogs.SaveOptions = [this](TCompressorChoice& choice) {
      EXPECT_EQ(choice.Handler, kHandlerDIB);  // preset
      choice = saveAnswer;
    };
    writer.Dialogs.ProgressShow = [this] { progress.push_back(-1); };
    writer.Dialogs.ProgressSet = [this](int percent) {
      progress.push_back(percent);
      if (percent >= abortAt) writer.RequestAbort();
    };
    writer.Dialogs.ProgressClose = [this] { progress.push_back(-2); };
  }

  // Makes the movie of kFrames smooth pictures; returns their pixels.
  std::vector<std::uint8_t> MakeMovie() {
    std::vector<std::uint8_t> pixels;
    if (!writer.StartAvi()) return pixels;
    for (unsigned i = 0; i < kFrames; ++i) {
      const TBitmap picture = test::SmoothPicture(kWidth, kHeight, i);
      EXPECT_TRUE(writer.AddFrame(picture));
      const auto p = test::PackedPixels(picture, 24);
      pixels.insert(pixels.end(), p.begin(), p.end());
    }
    writer.FinishAvi();
    return pixels;
  }

  void ExpectMjpgMovie(const std::vector<std::uint8_t>& sources) {
    const auto streams = test::Probe(writer.FileName);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].Codec, "mjpeg");
    EXPECT_EQ(streams[0].Tag, "MJPG");
    EXPECT_EQ(streams[0].Width, kWidth);
    EXPECT_EQ(streams[0].Height, kHeight);
    EXPECT_EQ(streams[0].Rate, "12/1");
    EXPECT_EQ(streams[0].Frames, kFrames);
    EXPECT_EQ(test::DecodeErrors(writer.FileName), "");
    const auto decoded = test::DecodedFrames(writer.FileName, "bgr24");
    ASSERT_EQ(decoded.size(), sources.size());
    EXPECT_GE(Psnr(decoded, sources), 35.0);
  }

  TAviWriter writer;
  std::vector<std::string> messages;
  std::vector<int> progress;
  int choices = 0;
  bool chooserConfirms = true;
  TCompressorChoice chooserAnswer{kHandlerMJPG, 8500};
  TCompressorChoice saveAnswer{kHandlerMJPG, 8500};
  int abortAt = 1000;
};

TEST_F(Compression, MjpgWhileAdding) {
  ExpectMjpgMovie(MakeMovie());
  EXPECT_EQ(choices, 1);
  EXPECT_TRUE(progress.empty());  // no second pass
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(Compression, SixteenBitFramesCompressAsWell) {
  writer.SetBitDepth(16);
  MakeMovie();
  const auto streams = test::Probe(writer.FileName);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].Codec, "mjpeg");
  EXPECT_EQ(test::DecodeErrors(writer.FileName), "");
}

TEST_F(Compression, DibChosenWhileAddingWritesRawFrames) {
  chooserAnswer = {kHandlerDIB, -1};
  MakeMovie();
  EXPECT_EQ(test::Probe(writer.FileName)[0].Codec, "rawvideo");
}

TEST_F(Compression, CancelledChooserCreatesNoFile) {
  test::WriteFile(writer.FileName, {'o', 'l', 'd'});
  chooserConfirms = false;
  EXPECT_FALSE(writer.StartAvi());
  EXPECT_FALSE(writer.Making());
  EXPECT_EQ(ReadText(writer.FileName), "old");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(Compression, CompressOffWritesRawWhateverPreCompressSays) {
  writer.Compress = false;
  MakeMovie();
  EXPECT_EQ(choices, 0);
  EXPECT_EQ(test::Probe(writer.FileName)[0].Codec, "rawvideo");
}

TEST_F(Compression, SecondPassCompressesTheFinishedMovie) {
  writer.PreCompress = false;
  test::WriteFile(PathOf("movie_.avi"), {'m', 'i', 'n', 'e'});  // the user's own file
  ExpectMjpgMovie(MakeMovie());
  EXPECT_EQ(choices, 0);
  EXPECT_EQ(progress.front(), -1);
  EXPECT_EQ(progress.back(), -2);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ReadText(PathOf("movie_.avi")), "mine");
  EXPECT_EQ(FileCount(), 2);
}

TEST_F(Compression, SecondPassLeftAtDibKeepsTheRawMovie) {
  writer.PreCompress = false;
  saveAnswer = {kHandlerDIB, -1};
  const auto sources = MakeMovie();
  EXPECT_EQ(test::DecodedFrames(writer.FileName, "bgr24"), sources);
  EXPECT_TRUE(progress.empty());
}

TEST_F(Compression, AbortedSecondPassKeepsTheRawMovieAndALaterOneRuns) {
  writer.PreCompress = false;
  abortAt = 40;
  const auto sources = MakeMovie();
  EXPECT_EQ(messages, std::vector<std::string>{"圧縮ＡＶＩファイル作成を中断しました."});
  EXPECT_EQ(test::DecodedFrames(writer.FileName, "bgr24"), sources);
  EXPECT_EQ(progress.back(), -2);
  EXPECT_EQ(FileCount(), 1);

  abortAt = 1000;
  messages.clear();
  ExpectMjpgMovie(MakeMovie());
  EXPECT_TRUE(messages.empty());
}

// The old movie stays until the new one is complete.
TEST_F(Compression, OldMovieStaysWhileTheNewOneIsMade) {
  writer.Compress = false;
  test::WriteFile(writer.FileName, {'o', 'l', 'd'});
  ASSERT_TRUE(writer.StartAvi());
  ASSERT_TRUE(writer.AddFrame(test::SmoothPicture(kWidth, kHeight, 0)));
  EXPECT_EQ(ReadText(writer.FileName), "old");
  writer.FinishAvi();
  EXPECT_EQ(test::Probe(writer.FileName)[0].Frames, 1);
}

// A failure in the middle of a list drops the new movie: the old one stays.
TEST_F(Compression, AbandonedMovieLeavesTheOldOne) {
  writer.PreCompress = false;  // and no second pass after a failure
  test::WriteFile(writer.FileName, {'o', 'l', 'd'});
  ASSERT_TRUE(writer.StartAvi());
  ASSERT_TRUE(writer.AddFrame(test::SmoothPicture(kWidth, kHeight, 0)));
  ASSERT_TRUE(writer.AddFrame(test::SmoothPicture(kWidth, kHeight, 1)));
  writer.AbandonAvi();
  EXPECT_FALSE(writer.Making());
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(ReadText(writer.FileName), "old");
  EXPECT_EQ(FileCount(), 1);
}

struct TRefusedSize {
  const char* Name;
  int Width, Height, Bits;
  const char* Message;
};

class RefusedSizes : public Compression, public testing::WithParamInterface<TRefusedSize> {};

TEST_P(RefusedSizes, NothingIsCreated) {
  writer.Compress = false;
  writer.Width = GetParam().Width;
  writer.Height = GetParam().Height;
  writer.SetBitDepth(GetParam().Bits);
  EXPECT_FALSE(writer.StartAvi());
  EXPECT_EQ(messages, std::vector<std::string>{GetParam().Message});
  EXPECT_EQ(FileCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizes,
                         testing::Values(
                             TRefusedSize{"zero_width", 0, 10, 24, "Frame size out of range: 0 x 10 pixels"},
                             TRefusedSize{"negative_height", 10, -1, 24, "Frame size out of range: 10 x -1 pixels"},
                             TRefusedSize{"too_wide", 32768, 10, 24, "Frame size out of range: 32768 x 10 pixels"},
                             TRefusedSize{"frame_over_1GiB", 32767, 32767, 24, "Frame too big: 32767 x 32767 pixels"},
                             TRefusedSize{"frame_over_1GiB_16bit", 32767, 20000, 16,
                                          "Frame too big: 32767 x 20000 pixels"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Compression, UnwritableFolderIsReported) {
  writer.Compress = false;
  writer.FileName = PathOf("missing/movie.avi");
  EXPECT_FALSE(writer.StartAvi());
  EXPECT_EQ(messages, std::vector<std::string>{"AVIﾌｧｲﾙを作成できませんでした."});
}

}  // namespace
}  // namespace pxv
