#pragma once
// The layout of the AVI files the program writes: one video stream and an
// optional sound stream, interleaved as the chunks are added. The first
// segment ("RIFF AVI ") carries the headers, its chunks and an "idx1" index;
// when a segment would pass the segment limit the next chunks go to a further
// "RIFF AVIX" segment. Every segment indexes its chunks in "ix00"/"ix01"
// standard indexes, reached from each stream's "indx" super index (OpenDML),
// so movies larger than 1 GiB play.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "capture/riff_writer.h"

namespace pxv {

// The video stream: uncompressed rows (compression 0) or MJPG frames.
struct TAviVideoFormat {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;           // 16 or 24 (MJPG frames: 24)
  TFourCC Compression = 0;     // 0 or FourCC("MJPG")
  TFourCC Handler = 0;         // the stream header's handler code
  std::uint32_t ImageSize = 0; // the format header's image size
  std::uint32_t FrameRate = 1;
  std::int32_t Quality = -1;
};

// The sound stream: the WAVEFORMATEX record as the WAV file holds it.
struct TAviAudioFormat {
  std::vector<std::uint8_t> WaveFormat;  // 18 + cbSize bytes
  std::uint32_t BlockAlign = 1;
  std::uint32_t AvgBytesPerSec = 1;
};

constexpr std::uint64_t kAviSegmentLimit = std::uint64_t(1) << 30;

class TAviMuxer {
 public:
  // Writes the headers; their numbers are filled in by Finish.
  TAviMuxer(TStream& out, const TAviVideoFormat& video, const std::optional<TAviAudioFormat>& audio,
            std::uint64_t segmentLimit = kAviSegmentLimit);

  void AddVideoFrame(std::span<const std::uint8_t> frame);
  void AddAudio(std::span<const std::uint8_t> samples);
  // Closes the last segment and fills in the headers. Nothing may be added after.
  void Finish();

  std::uint32_t VideoFrames() const { return streams_[0].Chunks; }

 private:
  struct TIndexEntry {
    std::uint64_t Offset;  // of the chunk's header
    std::uint32_t Size;    // of its body
    int Stream;
  };
  struct TSuperEntry {
    std::uint64_t Offset;  // of the standard index chunk's header
    std::uint32_t Size;    // its whole footprint
    std::uint32_t Duration;
  };
  struct TStreamState {
    TFourCC ChunkId = 0;
    std::uint64_t HeaderAt = 0;  // the "strh" chunk
    std::uint64_t IndexAt = 0;   // the "indx" chunk
    std::uint32_t Chunks = 0;
    std::uint64_t Units = 0;     // frames, or sound blocks
    std::uint32_t SegmentChunks = 0;
    std::uint64_t SegmentUnits = 0;
    std::uint32_t LargestChunk = 0;
    std::vector<TSuperEntry> Segments;
  };

  // Header bodies from what has been written so far: written first with
  // zeros, again by Finish with the final numbers.
  std::vector<std::uint8_t> MainHeader() const;
  std::vector<std::uint8_t> StreamHeader(int stream) const;
  std::vector<std::uint8_t> SuperIndex(int stream) const;
  void WriteHeaders(const std::optional<TAviAudioFormat>& audio);
  void WriteStreamList(int stream, std::span<const std::uint8_t> format, const char* name);
  void AddChunk(int stream, std::span<const std::uint8_t> body, std::uint64_t units);
  // Index bytes the open segment still needs once a chunk of that stream is added.
  std::uint64_t IndexBytesPending(int addedStream) const;
  void BeginSegment();
  void EndSegment();
  void WriteStandardIndex(int stream);

  TRiffWriter riff_;
  TAviVideoFormat video_;
  std::uint32_t audioBlockAlign_ = 0;
  std::uint32_t audioBytesPerSec_ = 0;
  std::uint64_t segmentLimit_;
  std::vector<TStreamState> streams_;
  std::uint64_t mainHeaderAt_ = 0;
  std::uint64_t odmlHeaderAt_ = 0;
  std::uint64_t moviAt_ = 0;            // the open segment's "movi" list
  std::uint64_t segmentStart_ = 0;      // the open segment's "RIFF"
  bool firstSegment_ = true;
  std::uint32_t firstSegmentFrames_ = 0;
  std::vector<TIndexEntry> segmentEntries_;
  bool finished_ = false;
};

}  // namespace pxv
