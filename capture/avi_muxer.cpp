#include "capture/avi_muxer.h"

#include <algorithm>
#include <string>

#include "platform/exceptions.h"

namespace pxv {
namespace {

constexpr TFourCC kRiff = FourCC("RIFF");
constexpr TFourCC kList = FourCC("LIST");
constexpr std::uint32_t kHasIndexInterleaved = 0x110;  // AVIF_HASINDEX | AVIF_ISINTERLEAVED
constexpr std::uint32_t kKeyFrame = 0x10;              // AVIIF_KEYFRAME
constexpr std::size_t kMainHeaderSize = 56;
constexpr std::size_t kOdmlHeaderSize = 248;
// Super index room for this many segments per stream: 256 GiB of movie.
constexpr std::size_t kMaxSegments = 256;
constexpr std::size_t kSuperIndexHeader = 24, kSuperIndexEntry = 16;
constexpr std::size_t kStandardIndexHeader = 24, kStandardIndexEntry = 8;
constexpr std::uint64_t kIdx1Entry = 16;

std::uint64_t StandardIndexFootprint(std::uint64_t entries) {
  return entries == 0 ? 0 : ChunkFootprint(kStandardIndexHeader + kStandardIndexEntry * entries);
}

std::vector<std::uint8_t> BitmapInfoHeader(const TAviVideoFormat& video) {
  TChunkBody body;
  body.U32(40).U32(std::uint32_t(video.Width)).U32(std::uint32_t(video.Height)).U16(1)
      .U16(std::uint16_t(video.BitCount)).U32(video.Compression).U32(video.ImageSize).Zeros(16);
  return body.Data();
}

}  // namespace

TAviMuxer::TAviMuxer(TStream& out, const TAviVideoFormat& video,
                     const std::optional<TAviAudioFormat>& audio, std::uint64_t segmentLimit)
    : riff_(out), video_(video), segmentLimit_(segmentLimit) {
  streams_.resize(audio ? 2 : 1);
  streams_[0].ChunkId = FourCC(video.Compression == 0 ? "00db" : "00dc");
  if (audio) {
    streams_[1].ChunkId = FourCC("01wb");
    audioBlockAlign_ = audio->BlockAlign;
    audioBytesPerSec_ = audio->AvgBytesPerSec;
  }
  WriteHeaders(audio);
}

std::vector<std::uint8_t> TAviMuxer::StreamHeader(int stream) const {
  const TStreamState& s = streams_[std::size_t(stream)];
  TChunkBody body;
  if (stream == 0) {
    body.U32(FourCC("vids")).U32(video_.Handler).U32(0).U16(0).U16(0).U32(0).U32(1)
        .U32(video_.FrameRate).U32(0).U32(std::uint32_t(s.Units)).U32(s.LargestChunk)
        .U32(std::uint32_t(video_.Quality)).U32(0).U16(0).U16(0)
        .U16(std::uint16_t(video_.Width)).U16(std::uint16_t(video_.Height));
  } else {
    body.U32(FourCC("auds")).U32(0).U32(0).U16(0).U16(0).U32(0).U32(audioBlockAlign_)
        .U32(audioBytesPerSec_).U32(0).U32(std::uint32_t(s.Units)).U32(s.LargestChunk)
        .U32(10000).U32(audioBlockAlign_).Zeros(8);
  }
  return body.Data();
}

std::vector<std::uint8_t> TAviMuxer::SuperIndex(int stream) const {
  const TStreamState& s = streams_[std::size_t(stream)];
  TChunkBody body;
  body.U16(4).U8(0).U8(0).U32(std::uint32_t(s.Segments.size())).U32(s.ChunkId).Zeros(12);
  for (const TSuperEntry& entry : s.Segments) body.U64(entry.Offset).U32(entry.Size).U32(entry.Duration);
  body.Zeros(kSuperIndexEntry * (kMaxSegments - s.Segments.size()));
  return body.Data();
}

std::vector<std::uint8_t> TAviMuxer::MainHeader() const {
  std::uint32_t largest = 0;
  for (const TStreamState& s : streams_) largest = std::max(largest, s.LargestChunk);
  const std::uint64_t bytesPerSecond =
      std::uint64_t(streams_[0].LargestChunk) * video_.FrameRate + audioBytesPerSec_;
  TChunkBody body;
  body.U32((1000000 + video_.FrameRate / 2) / video_.FrameRate)
      .U32(std::uint32_t(std::min<std::uint64_t>(bytesPerSecond, 0xFFFFFFFFu)))
      .U32(0).U32(kHasIndexInterleaved).U32(firstSegmentFrames_).U32(0)
      .U32(std::uint32_t(streams_.size())).U32(largest)
      .U32(std::uint32_t(video_.Width)).U32(std::uint32_t(video_.Height)).Zeros(16);
  return body.Data();
}

void TAviMuxer::WriteHeaders(const std::optional<TAviAudioFormat>& audio) {
  segmentStart_ = riff_.BeginList(kRiff, FourCC("AVI "));
  riff_.BeginList(kList, FourCC("hdrl"));
  mainHeaderAt_ = riff_.WriteChunk(FourCC("avih"), MainHeader());
  WriteStreamList(0, BitmapInfoHeader(video_), "VIDEO");
  if (audio) WriteStreamList(1, audio->WaveFormat, "AUDIO");
  riff_.BeginList(kList, FourCC("odml"));
  odmlHeaderAt_ = riff_.WriteChunk(FourCC("dmlh"), std::vector<std::uint8_t>(kOdmlHeaderSize));
  riff_.EndList();
  riff_.EndList();
  moviAt_ = riff_.BeginList(kList, FourCC("movi"));
}

void TAviMuxer::WriteStreamList(int stream, std::span<const std::uint8_t> format, const char* name) {
  TStreamState& s = streams_[std::size_t(stream)];
  riff_.BeginList(kList, FourCC("strl"));
  s.HeaderAt = riff_.WriteChunk(FourCC("strh"), StreamHeader(stream));
  riff_.WriteChunk(FourCC("strf"), format);
  s.IndexAt = riff_.WriteChunk(FourCC("indx"), SuperIndex(stream));
  const std::string text(name);
  riff_.WriteChunk(FourCC("strn"), std::span(reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1));
  riff_.EndList();
}

void TAviMuxer::AddVideoFrame(std::span<const std::uint8_t> frame) { AddChunk(0, frame, 1); }

void TAviMuxer::AddAudio(std::span<const std::uint8_t> samples) {
  PXV_ASSERT(streams_.size() == 2, "TAviMuxer.AddAudio without a sound stream");
  AddChunk(1, samples, samples.size() / audioBlockAlign_);
}

std::uint64_t TAviMuxer::IndexBytesPending(int addedStream) const {
  std::uint64_t bytes = 0, chunks = 0;
  for (std::size_t i = 0; i < streams_.size(); ++i) {
    const std::uint64_t n = streams_[i].SegmentChunks + (int(i) == addedStream ? 1 : 0);
    bytes += StandardIndexFootprint(n);
    chunks += n;
  }
  if (firstSegment_) bytes += ChunkFootprint(kIdx1Entry * chunks);
  return bytes;
}

void TAviMuxer::AddChunk(int stream, std::span<const std::uint8_t> body, std::uint64_t units) {
  PXV_ASSERT(!finished_, "TAviMuxer: chunk added after Finish");
  const std::uint64_t segmentSize = riff_.Position() - segmentStart_;
  if (!segmentEntries_.empty() &&
      segmentSize + ChunkFootprint(body.size()) + IndexBytesPending(stream) > segmentLimit_) {
    EndSegment();
    BeginSegment();
  }
  TStreamState& s = streams_[std::size_t(stream)];
  const std::uint64_t at = riff_.WriteChunk(s.ChunkId, body);
  segmentEntries_.push_back({at, std::uint32_t(body.size()), stream});
  ++s.Chunks;
  ++s.SegmentChunks;
  s.Units += units;
  s.SegmentUnits += units;
  s.LargestChunk = std::max(s.LargestChunk, std::uint32_t(body.size()));
  if (firstSegment_ && stream == 0) ++firstSegmentFrames_;
}

void TAviMuxer::BeginSegment() {
  segmentStart_ = riff_.BeginList(kRiff, FourCC("AVIX"));
  moviAt_ = riff_.BeginList(kList, FourCC("movi"));
}

void TAviMuxer::WriteStandardIndex(int stream) {
  TStreamState& s = streams_[std::size_t(stream)];
  if (s.SegmentChunks == 0) return;
  if (s.Segments.size() == kMaxSegments) throw EWriteError("AVI movie too large");
  // Offsets are relative to the segment's start and point at the chunk bodies.
  TChunkBody body;
  body.U16(2).U8(0).U8(1).U32(s.SegmentChunks).U32(s.ChunkId).U64(segmentStart_).U32(0);
  for (const TIndexEntry& entry : segmentEntries_)
    if (entry.Stream == stream) body.U32(std::uint32_t(entry.Offset + 8 - segmentStart_)).U32(entry.Size);
  const char* id = stream == 0 ? "ix00" : "ix01";
  const std::uint64_t at = riff_.WriteChunk(FourCC(id), body.Data());
  s.Segments.push_back({at, std::uint32_t(ChunkFootprint(body.Data().size())), std::uint32_t(s.SegmentUnits)});
  s.SegmentChunks = 0;
  s.SegmentUnits = 0;
}

void TAviMuxer::EndSegment() {
  for (std::size_t i = 0; i < streams_.size(); ++i) WriteStandardIndex(int(i));
  riff_.EndList();  // movi
  if (firstSegment_) {
    // The old index, for readers without OpenDML: offsets from the "movi" code.
    TChunkBody idx1;
    for (const TIndexEntry& entry : segmentEntries_)
      idx1.U32(streams_[std::size_t(entry.Stream)].ChunkId).U32(kKeyFrame)
          .U32(std::uint32_t(entry.Offset - (moviAt_ + 8))).U32(entry.Size);
    riff_.WriteChunk(FourCC("idx1"), idx1.Data());
    firstSegment_ = false;
  }
  riff_.EndList();  // RIFF
  segmentEntries_.clear();
}

void TAviMuxer::Finish() {
  PXV_ASSERT(!finished_, "TAviMuxer.Finish called twice");
  EndSegment();
  finished_ = true;
  riff_.Patch(mainHeaderAt_ + 8, MainHeader());
  for (std::size_t i = 0; i < streams_.size(); ++i) {
    riff_.Patch(streams_[i].HeaderAt + 8, StreamHeader(int(i)));
    riff_.Patch(streams_[i].IndexAt + 8, SuperIndex(int(i)));
  }
  TChunkBody odml;
  odml.U32(streams_[0].Chunks).Zeros(kOdmlHeaderSize - 4);
  riff_.Patch(odmlHeaderAt_ + 8, odml.Data());
}

}  // namespace pxv
