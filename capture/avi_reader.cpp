#include "capture/avi_reader.h"

#include <algorithm>
#include <functional>

namespace pxv {
namespace {

constexpr std::size_t kStreamHeaderSize = 56;
constexpr std::size_t kBitmapInfoSize = 40;
constexpr std::size_t kWaveFormatSize = 16;
constexpr std::size_t kIndexHeaderSize = 24;

[[noreturn]] void Refuse(const char* what) { throw EAviReadError(std::string("AVI file damaged: ") + what); }

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::uint64_t U64(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U32(b, at) | std::uint64_t(U32(b, at + 4)) << 32;
}

std::vector<std::uint8_t> ReadAt(TStream& in, std::uint64_t offset, std::uint64_t size) {
  if (offset > in.Size() || size > in.Size() - offset) Refuse("chunk outside the file");
  std::vector<std::uint8_t> bytes(size);
  in.SetPosition(offset);
  in.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// Calls visit(id, bodyOffset, bodySize, listType) for each chunk in [begin, end);
// listType is the form type of a "LIST", else 0.
void WalkChunks(TStream& in, std::uint64_t begin, std::uint64_t end,
                const std::function<void(TFourCC, std::uint64_t, std::uint32_t, TFourCC)>& visit) {
  std::uint64_t at = begin;
  while (end - at >= 8 && at < end) {
    const std::vector<std::uint8_t> header = ReadAt(in, at, 8);
    const TFourCC id = U32(header, 0);
    const std::uint32_t size = U32(header, 4);
    if (size > end - at - 8) Refuse("chunk past its list");
    TFourCC type = 0;
    if (id == FourCC("LIST")) {
      if (size < 4) Refuse("empty list");
      type = U32(ReadAt(in, at + 8, 4), 0);
    }
    visit(id, at + 8, size, type);
    at += ChunkFootprint(size);
  }
}

struct TStreamParts {
  std::vector<std::uint8_t> Header, Format, SuperIndex;
};

std::vector<TAviChunkRef> ChunksOf(TStream& in, const std::vector<std::uint8_t>& superIndex) {
  if (superIndex.size() < kIndexHeaderSize || U16(superIndex, 0) != 4 || superIndex[3] != 0)
    Refuse("no super index");
  const std::uint64_t entries = U32(superIndex, 4);
  if (entries > (superIndex.size() - kIndexHeaderSize) / 16) Refuse("super index too short");
  std::vector<TAviChunkRef> chunks;
  for (std::uint64_t i = 0; i < entries; ++i) {
    const std::size_t at = kIndexHeaderSize + std::size_t(i) * 16;
    const std::vector<std::uint8_t> head = ReadAt(in, U64(superIndex, at), 8);
    const std::uint32_t size = U32(head, 4);
    const std::vector<std::uint8_t> index = ReadAt(in, U64(superIndex, at) + 8, size);
    if (index.size() < kIndexHeaderSize || U16(index, 0) != 2 || index[3] != 1) Refuse("bad standard index");
    const std::uint64_t count = U32(index, 4);
    if (count > (index.size() - kIndexHeaderSize) / 8) Refuse("standard index too short");
    // Every chunk takes at least its 8-byte header in the file: an index that
    // names more (one standard index listed many times) is refused before the
    // list can grow past the file.
    if (count > in.Size() / 8 - std::min<std::uint64_t>(chunks.size(), in.Size() / 8))
      Refuse("index larger than the file");
    const std::uint64_t base = U64(index, 12);
    for (std::uint64_t k = 0; k < count; ++k) {
      const std::size_t e = kIndexHeaderSize + std::size_t(k) * 8;
      const TAviChunkRef chunk{base + U32(index, e), U32(index, e + 4) & 0x7FFFFFFFu};
      if (chunk.Offset > in.Size() || chunk.Size > in.Size() - chunk.Offset) Refuse("chunk outside the file");
      chunks.push_back(chunk);
    }
  }
  return chunks;
}

TAviVideoFormat VideoFormatOf(const TStreamParts& parts) {
  if (parts.Header.size() < kStreamHeaderSize || parts.Format.size() < kBitmapInfoSize)
    Refuse("short video headers");
  TAviVideoFormat video;
  video.Handler = U32(parts.Header, 4);
  video.FrameRate = U32(parts.Header, 24);
  video.Quality = std::int32_t(U32(parts.Header, 40));
  video.Width = std::int32_t(U32(parts.Format, 4));
  video.Height = std::int32_t(U32(parts.Format, 8));
  video.BitCount = U16(parts.Format, 14);
  video.Compression = U32(parts.Format, 16);
  video.ImageSize = U32(parts.Format, 20);
  if (video.Width < 1 || video.Width > 32767 || video.Height < 1 || video.Height > 32767 ||
      video.FrameRate == 0 || (video.BitCount != 16 && video.BitCount != 24))
    Refuse("video format");
  return video;
}

TAviAudioFormat AudioFormatOf(const TStreamParts& parts) {
  if (parts.Format.size() < kWaveFormatSize) Refuse("short sound format");
  TAviAudioFormat audio;
  audio.WaveFormat = parts.Format;
  audio.AvgBytesPerSec = U32(parts.Format, 8);
  audio.BlockAlign = U16(parts.Format, 12);
  if (audio.BlockAlign == 0 || audio.AvgBytesPerSec == 0) Refuse("sound format");
  return audio;
}

}  // namespace

TAviContents ReadAviContents(TStream& in) {
  const std::vector<std::uint8_t> form = ReadAt(in, 0, 12);
  if (U32(form, 0) != FourCC("RIFF") || U32(form, 8) != FourCC("AVI ")) Refuse("not an AVI file");
  const std::uint64_t end = std::min<std::uint64_t>(in.Size(), 8 + std::uint64_t(U32(form, 4)));
  std::vector<TStreamParts> streams;
  WalkChunks(in, 12, end, [&](TFourCC id, std::uint64_t body, std::uint32_t size, TFourCC type) {
    if (id != FourCC("LIST") || type != FourCC("hdrl")) return;
    WalkChunks(in, body + 4, body + size, [&](TFourCC id, std::uint64_t body, std::uint32_t size, TFourCC type) {
      if (id != FourCC("LIST") || type != FourCC("strl")) return;
      TStreamParts& parts = streams.emplace_back();
      WalkChunks(in, body + 4, body + size, [&](TFourCC id, std::uint64_t body, std::uint32_t size, TFourCC) {
        if (id == FourCC("strh")) parts.Header = ReadAt(in, body, size);
        if (id == FourCC("strf")) parts.Format = ReadAt(in, body, size);
        if (id == FourCC("indx")) parts.SuperIndex = ReadAt(in, body, size);
      });
    });
  });
  TAviContents contents;
  bool haveVideo = false;
  for (const TStreamParts& parts : streams) {
    if (parts.Header.size() < kStreamHeaderSize) Refuse("short stream header");
    const TFourCC type = U32(parts.Header, 0);
    if (type == FourCC("vids") && !haveVideo) {
      haveVideo = true;
      contents.Video = VideoFormatOf(parts);
      contents.VideoChunks = ChunksOf(in, parts.SuperIndex);
    } else if (type == FourCC("auds") && !contents.Audio) {
      contents.Audio = AudioFormatOf(parts);
      contents.AudioChunks = ChunksOf(in, parts.SuperIndex);
    }
  }
  if (!haveVideo) Refuse("no video stream");
  return contents;
}

}  // namespace pxv
