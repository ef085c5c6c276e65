#include "capture/avi_remux.h"

#include <algorithm>
#include <optional>


namespace pxv {
namespace {

// No sound chunk larger than this, whatever rate the WAV file claims.
constexpr std::size_t kMaxSoundChunk = std::size_t(1) << 22;

// Writes the sound up to `upTo` bytes in chunks of at most kMaxSoundChunk.
class TSoundFeeder {
 public:
  TSoundFeeder(TWaveReader& sound, TAviMuxer& muxer) : sound_(sound), muxer_(muxer) {}
  void FeedUpTo(std::uint64_t upTo) {
    upTo = std::min(upTo, sound_.DataSize());
    while (written_ < upTo) {
      buffer_.resize(std::size_t(std::min<std::uint64_t>(upTo - written_, kMaxSoundChunk)));
      const std::size_t n = sound_.Read(buffer_.data(), buffer_.size());
      if (n == 0) return;
      muxer_.AddAudio(std::span(buffer_.data(), n));
      written_ += n;
    }
  }

 private:
  TWaveReader& sound_;
  TAviMuxer& muxer_;
  std::uint64_t written_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace

std::uint64_t SoundBytesAhead(std::uint64_t frames, std::uint32_t frameRate, std::uint32_t bytesPerSecond,
                              std::uint32_t blockAlign) {
  // (frames / rate + 1/2) seconds of sound, in exact integer arithmetic.
  const unsigned __int128 numerator =
      (unsigned __int128)bytesPerSecond * (2 * (unsigned __int128)frames + frameRate);
  const std::uint64_t bytes = std::uint64_t(numerator / (2 * (unsigned __int128)frameRate));
  return bytes - bytes % blockAlign;
}

bool RemuxMovie(TStream& in, const TAviContents& contents, const TRemuxJob& job, TStream& out) {
  std::optional<TAviAudioFormat> audio;
  if (job.Sound)
    audio = TAviAudioFormat{job.Sound->WaveFormat(), job.Sound->BlockAlign(), job.Sound->AvgBytesPerSec()};

  TAviMuxer muxer(out, job.Video, audio, job.SegmentLimit);
  std::optional<TSoundFeeder> sound;
  if (job.Sound) sound.emplace(*job.Sound, muxer);
  auto soundAhead = [&](std::uint64_t frames) {
    if (sound)
      sound->FeedUpTo(SoundBytesAhead(frames, job.Video.FrameRate, audio->AvgBytesPerSec, audio->BlockAlign));
  };

  const std::size_t count = contents.VideoChunks.size();
  std::vector<std::uint8_t> frame;
  soundAhead(0);
  for (std::size_t i = 0; i < count; ++i) {
    if (job.Progress && !job.Progress(int(i * 100 / count))) return false;
    const TAviChunkRef& chunk = contents.VideoChunks[i];
    frame.resize(chunk.Size);
    in.SetPosition(chunk.Offset);
    in.ReadBuffer(frame.data(), frame.size());
    if (job.ConvertFrame) muxer.AddVideoFrame(job.ConvertFrame(frame));
    else muxer.AddVideoFrame(frame);
    soundAhead(i + 1);
  }
  // Sound longer than the pictures follows them, in frame-sized chunks.
  for (std::uint64_t frames = count + 1; sound && job.Sound->Remaining() > 0; ++frames) soundAhead(frames);
  if (job.Progress && !job.Progress(100)) return false;
  muxer.Finish();
  return true;
}

}  // namespace pxv
