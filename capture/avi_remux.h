#pragma once
// Rebuilding a movie this program wrote: its frames, changed or as they are,
// and optionally a sound track, go into a new movie; the caller decides what
// becomes of either.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "capture/avi_muxer.h"
#include "capture/avi_reader.h"
#include "capture/wav_reader.h"

namespace pxv {

struct TRemuxJob {
  TAviVideoFormat Video;  // of the new movie
  // Turns a frame of the old movie into one of the new; empty: frames are copied.
  std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)> ConvertFrame;
  // The new sound track (replacing any the movie had); null: none.
  TWaveReader* Sound = nullptr;
  // Called with the percentage done before each frame; false stops the run.
  std::function<bool(int)> Progress;
  std::uint64_t SegmentLimit = kAviSegmentLimit;
};

// The movie read through `in` as ReadAviContents found it, written anew to
// `out`. Returns false when Progress stopped it; raises the stream errors of
// reading and writing, and whatever ConvertFrame raises.
bool RemuxMovie(TStream& in, const TAviContents& contents, const TRemuxJob& job, TStream& out);

// The sound interleaved with the frames: the bytes (whole blocks) of sound that
// should have been written once frame `frames` - 1 has been, half a second ahead.
std::uint64_t SoundBytesAhead(std::uint64_t frames, std::uint32_t frameRate, std::uint32_t bytesPerSecond,
                              std::uint32_t blockAlign);

}  // namespace pxv
