// The WAV reader over the shapes WAV files come in, good and bad, and the
// sound track it gives a movie.
#include "capture/wav_reader.h"

#include <gtest/gtest.h>

#include "capture/avi_writer.h"
#include "support/movie_tools.h"
#include "support/temp_folder.h"

namespace pxv {
namespace {

using test::BuildWave;
using test::FormatBody;
using test::Samples;

const std::vector<std::uint8_t> kSamples = Samples(1000, 1);

struct TWaveCase {
  const char* Name;
  std::vector<std::uint8_t> File;
  std::size_t FormatSize;  // 0: refused
  std::vector<std::uint8_t> Data;
};

// The quality field of the movie's first stream header (the video's).
std::uint32_t VideoQuality(const std::string& movie) {
  const std::vector<std::uint8_t> bytes = test::ReadFile(movie);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t at = text.find("strh");
  if (at == std::string_view::npos || text.substr(at + 8, 4) != "vids") return 0;
  const std::size_t field = at + 8 + 40;  // the chunk header, then 40 bytes before the quality
  return std::uint32_t(bytes[field]) | std::uint32_t(bytes[field + 1]) << 8 | std::uint32_t(bytes[field + 2]) << 16 |
         std::uint32_t(bytes[field + 3]) << 24;
}

std::vector<std::uint8_t> Head(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + std::ptrdiff_t(count)};
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t less) {
  bytes.resize(bytes.size() - less);
  return bytes;
}

std::vector<std::uint8_t> WithBlockAlign(int blockAlign, std::uint32_t rate) {
  std::vector<std::uint8_t> format = FormatBody(16, 2, 8000, 16);
  format[12] = std::uint8_t(blockAlign);
  format[13] = std::uint8_t(blockAlign >> 8);
  for (int i = 0; i < 4; ++i) format[8 + i] = std::uint8_t(rate >> (8 * i));
  return BuildWave({{"fmt ", format}, {"data", kSamples}});
}

// A format record other than PCM with the given channels and block alignment.
std::vector<std::uint8_t> OtherFormat(int channels, int blockAlign) {
  std::vector<std::uint8_t> format = FormatBody(16, channels, 8000, 4);
  format[0] = 0x11;  // IMA ADPCM
  format[12] = std::uint8_t(blockAlign), format[13] = std::uint8_t(blockAlign >> 8);
  return BuildWave({{"fmt ", format}, {"data", kSamples}});
}

std::vector<TWaveCase> Cases() {
  const auto fmt16 = FormatBody(16, 2, 8000, 16);
  std::vector<std::uint8_t> extraTooLong = FormatBody(18, 2, 8000, 16);
  extraTooLong[16] = 2;  // cbSize 2 in an 18-byte body
  return {
      {"fmt_16_bytes", BuildWave({{"fmt ", fmt16}, {"data", kSamples}}), 18, kSamples},
      {"fmt_18_bytes", BuildWave({{"fmt ", FormatBody(18, 2, 8000, 16)}, {"data", kSamples}}), 18, kSamples},
      {"fmt_40_bytes_extensible", BuildWave({{"fmt ", FormatBody(40, 2, 8000, 16)}, {"data", kSamples}}), 40, kSamples},
      {"chunks_before_data",
       BuildWave({{"fmt ", fmt16}, {"LIST", Samples(13, 2)}, {"fact", Samples(4, 3)}, {"data", kSamples}}), 18, kSamples},
      {"data_past_the_end_cut_to_whole_blocks", Cut(BuildWave({{"fmt ", fmt16}, {"data", kSamples}}), 3), 18, Head(kSamples, 996)},
      {"odd_data_size_whole_blocks", BuildWave({{"fmt ", fmt16}, {"data", Samples(1003, 4)}}), 18, Head(Samples(1003, 4), 1000)},
      {"no_data", BuildWave({{"fmt ", fmt16}, {"LIST", Samples(10, 2)}}), 0, {}},
      {"block_align_0", WithBlockAlign(0, 32000), 0, {}},
      {"bytes_per_second_0", WithBlockAlign(4, 0), 0, {}},
      {"pcm_block_align_7fff", WithBlockAlign(0x7FFF, 32000), 0, {}},
      {"pcm_block_align_ffff", WithBlockAlign(0xFFFF, 32000), 0, {}},
      {"pcm_block_align_2_for_two_16_bit_channels", WithBlockAlign(2, 32000), 0, {}},
      {"other_format_block_align_below_its_channels", OtherFormat(2, 1), 0, {}},
      {"other_format_block_align_0", OtherFormat(2, 0), 0, {}},
      {"first_chunk_not_fmt", BuildWave({{"LIST", Samples(10, 2)}, {"fmt ", fmt16}, {"data", kSamples}}), 0, {}},
      {"fmt_shorter_than_16", BuildWave({{"fmt ", Cut(fmt16, 2)}, {"data", kSamples}}), 0, {}},
      {"cb_size_past_the_fmt_body", BuildWave({{"fmt ", extraTooLong}, {"data", kSamples}}), 0, {}},
      {"fmt_past_the_end", Cut(BuildWave({{"fmt ", fmt16}}), 4), 0, {}},
      {"not_wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, 0, {}},
      {"empty", {}, 0, {}},
  };
}

class WaveFiles : public testing::TestWithParam<TWaveCase> {};

TEST_P(WaveFiles, AreReadOrRefused) {
  const TWaveCase& c = GetParam();
  TBorrowedStream in(c.File.data(), c.File.size());
  if (c.FormatSize == 0) {
    try {
      TWaveReader reader(in);
      ADD_FAILURE() << "not refused";
    } catch (const EWaveError& refused) {
      EXPECT_STREQ(refused.what(), "指定された音声ﾌｧｲﾙが解析出来ません.");
    }
    return;
  }
  TWaveReader reader(in);
  ASSERT_EQ(reader.WaveFormat().size(), c.FormatSize);
  // The record as the file holds it; a 16-byte one gets cbSize 0.
  EXPECT_TRUE(std::equal(reader.WaveFormat().begin(), reader.WaveFormat().begin() + 16, c.File.begin() + 20));
  EXPECT_EQ(reader.WaveFormat()[16] | reader.WaveFormat()[17] << 8, int(c.FormatSize - 18));
  EXPECT_EQ(reader.BlockAlign(), 4u);
  EXPECT_EQ(reader.AvgBytesPerSec(), 32000u);
  ASSERT_EQ(reader.DataSize(), c.Data.size());
  // Streamed in pieces that are cut to whole blocks.
  std::vector<std::uint8_t> data, piece(7);
  for (std::size_t n; (n = reader.Read(piece.data(), piece.size())) > 0;) {
    EXPECT_EQ(n % 4, 0u);
    data.insert(data.end(), piece.begin(), piece.begin() + std::ptrdiff_t(n));
  }
  EXPECT_EQ(data, c.Data);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WaveFiles, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

class SoundTrack : public TempFolderTest {
 protected:
  // The movie with the sound of `wave` (none when empty); FinishAvi's answer.
  bool MakeMovie(int frames, int rate, const std::string& wave = {}) {
    writer.FileName = PathOf("movie.avi");
    writer.Width = 8;
    writer.Height = 8;
    writer.Compress = false;
    writer.SetFrameRate(rate);
    writer.SoundFile = wave;
    writer.Dialogs.Message = [this](const std::string& text, bool) { messages.push_back(text); };
    EXPECT_TRUE(writer.StartAvi());
    for (int i = 0; i < frames; ++i) writer.AddFrame(test::Noise(8, 8, unsigned(i)));
    return writer.FinishAvi();
  }
  TAviWriter writer;
  std::vector<std::string> messages;
};

// The three format record sizes, and mono 8-bit sound whose chunks are of odd
// size (11025 bytes a second at 2 frames a second, 22053 bytes in all), decode
// to the WAV's own samples.
TEST_F(SoundTrack, DecodesToTheWavesOwnSamples) {
  struct TTrack {
    std::size_t FormatSize;
    int Channels, Rate, Bits;
  };
  for (const TTrack t : {TTrack{16, 2, 8000, 16}, TTrack{18, 1, 11025, 8}, TTrack{40, 2, 8000, 16}}) {
    SCOPED_TRACE(t.FormatSize);
    const std::string wave = PathOf("sound.wav");
    const int blockAlign = t.Channels * t.Bits / 8;
    const int bytesPerSecond = t.Rate * blockAlign;
    test::WriteFile(wave, BuildWave({{"fmt ", FormatBody(t.FormatSize, t.Channels, t.Rate, t.Bits)},
                                     {"data", Samples(std::size_t(bytesPerSecond * 2 + blockAlign * 3), 9)}}));
    EXPECT_TRUE(MakeMovie(5, 2, wave));
    EXPECT_TRUE(messages.empty());
    const auto streams = test::Probe(writer.FileName);
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].Frames, 5);
    EXPECT_EQ(test::DecodeErrors(writer.FileName), "");
    EXPECT_EQ(test::SoundMd5(writer.FileName), test::SoundMd5(wave));
    // Adding the sound keeps the raw video's quality.
    EXPECT_EQ(VideoQuality(writer.FileName), 10000u);
    EXPECT_EQ(FileCount(), 2);
  }
}

// A sound file that is missing or cannot be read fails the whole movie: the
// old one stays byte for byte, and no temporary file is left.
TEST_F(SoundTrack, RefusedSoundLeavesTheOldMovie) {
  ASSERT_TRUE(MakeMovie(3, 10));
  const std::vector<std::uint8_t> before = test::ReadFile(writer.FileName);
  const std::string bad = PathOf("bad.wav");
  test::WriteFile(bad, BuildWave({{"data", kSamples}}));
  EXPECT_FALSE(MakeMovie(5, 10, PathOf("missing.wav")));
  EXPECT_FALSE(MakeMovie(5, 10, bad));
  EXPECT_EQ(messages, (std::vector<std::string>{"指定の音声ファイルが見つかりません.",
                                                "指定された音声ﾌｧｲﾙが解析出来ません."}));
  EXPECT_EQ(test::ReadFile(writer.FileName), before);
  EXPECT_EQ(FileCount(), 2);
}

}  // namespace
}  // namespace pxv
