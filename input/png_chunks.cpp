#include "input/png_chunks.h"

#include <cstring>
#include <optional>

#include "input/png_error.h"

namespace pxv {

namespace {

namespace msg = png_messages;

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kHeaderDataBytes = 13;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t kMaxPaletteEntries = 256;

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
  return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
         std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}
constexpr std::uint32_t kIHDR = ChunkType("IHDR");
constexpr std::uint32_t kPLTE = ChunkType("PLTE");
constexpr std::uint32_t kIDAT = ChunkType("IDAT");
constexpr std::uint32_t kIEND = ChunkType("IEND");

std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

[[noreturn]] void Refuse(const char* message) { throw EPNGReadError(message); }

struct TChunk {
  std::uint32_t Type = 0;
  std::uint32_t Length = 0;
  std::span<const std::uint8_t> Data;  // shorter than Length when the file ends inside the chunk
  std::size_t Next = 0;                // where the following chunk begins
};

// The chunk at position, or nothing at the end of the file.
std::optional<TChunk> ChunkAt(std::span<const std::uint8_t> file, std::size_t position) {
  if (position > file.size() || file.size() - position < kChunkHeaderBytes) return std::nullopt;
  TChunk chunk;
  chunk.Length = Be32(&file[position]);
  chunk.Type = Be32(&file[position + 4]);
  if (chunk.Length > kMaxChunkLength) return std::nullopt;
  const std::size_t dataStart = position + kChunkHeaderBytes;
  chunk.Data = file.subspan(dataStart, std::min<std::size_t>(chunk.Length, file.size() - dataStart));
  chunk.Next = dataStart + std::size_t(chunk.Length) + kCrcBytes;
  return chunk;
}

bool IsOneOf(int value, std::initializer_list<int> allowed) {
  for (int a : allowed)
    if (value == a) return true;
  return false;
}

// The checks in the order a header is read: colour type, depth, the alpha
// channel's depth, then compression, filter and interlace methods.
TPngHeader ReadHeader(const TChunk& chunk) {
  if (chunk.Data.size() < kHeaderDataBytes) Refuse(msg::kNotPng);
  const std::uint8_t* p = chunk.Data.data();
  TPngHeader header;
  header.Width = Be32(p);
  header.Height = Be32(p + 4);
  header.BitDepth = p[8];
  header.ColourType = p[9];
  const int compression = p[10], filter = p[11], interlace = p[12];
  const int depth = header.BitDepth;
  switch (header.ColourType) {
    case 0:
      if (!IsOneOf(depth, {1, 2, 4, 8, 16})) Refuse(msg::kGreyDepth);
      break;
    case 2:
      if (!IsOneOf(depth, {8, 16})) Refuse(msg::kColourDepth);
      break;
    case 3:
      if (!IsOneOf(depth, {1, 2, 4, 8})) Refuse(msg::kColourDepth);
      break;
    case 4:
      if (depth < 8) Refuse(msg::kAlphaDepth);
      if (!IsOneOf(depth, {8, 16})) Refuse(msg::kColourDepth);
      break;
    case 6:
      if (!IsOneOf(depth, {8, 16})) Refuse(msg::kColourDepth);
      break;
    default:
      Refuse(msg::kColourType);
  }
  if (compression > 1) Refuse(msg::kCompression);
  if (filter > 1) Refuse(msg::kFilterMethod);
  if (interlace > 1) Refuse(msg::kInterlace);
  if (header.Width == 0 || header.Height == 0 || header.Width > kMaxChunkLength || header.Height > kMaxChunkLength)
    Refuse(msg::kImageSize);
  header.Interlaced = interlace == 1;
  return header;
}

std::vector<TRGBQuad> ReadPalette(const TChunk& chunk) {
  std::vector<TRGBQuad> palette(std::min<std::size_t>(chunk.Data.size() / 3, kMaxPaletteEntries + 1));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint8_t* rgb = &chunk.Data[3 * i];
    palette[i] = TRGBQuad{rgb[2], rgb[1], rgb[0], 0};
  }
  return palette;
}

void CheckEnd(const TChunk& chunk) {
  if (chunk.Length != 0) Refuse(msg::kEndSize);
}

}  // namespace

TPngLayout ReadPngLayout(std::span<const std::uint8_t> file) {
  constexpr std::size_t kSignatureBytes = sizeof kPngSignature;
  if (file.size() < kSignatureBytes || std::memcmp(file.data(), kPngSignature, kSignatureBytes) != 0)
    Refuse(msg::kNotPng);
  TPngLayout layout;
  bool haveHeader = false;
  std::size_t position = kSignatureBytes;
  for (auto chunk = ChunkAt(file, position); chunk; chunk = ChunkAt(file, position)) {
    if (chunk->Type == kIHDR) {
      if (haveHeader) Refuse(msg::kTwoHeaders);
      layout.Header = ReadHeader(*chunk);
      haveHeader = true;
    } else if (chunk->Type == kPLTE) {
      layout.Palette = ReadPalette(*chunk);
    } else if (chunk->Type == kIDAT) {
      if (!haveHeader) Refuse(msg::kNotPng);
      if (layout.Header.ColourType == 3 && (layout.Palette.empty() || layout.Palette.size() > kMaxPaletteEntries))
        Refuse(msg::kNoPalette);
      // The picture is decoded from this chunk on, through the IDAT chunks that follow it.
      for (; chunk && chunk->Type == kIDAT; chunk = ChunkAt(file, position)) {
        layout.ImageData.push_back(chunk->Data);
        layout.ImageDataBytes += chunk->Data.size();
        position = chunk->Next;
      }
      layout.AfterImageData = position;
      return layout;
    } else if (chunk->Type == kIEND) {
      CheckEnd(*chunk);
      break;
    }
    position = chunk->Next;
  }
  if (!haveHeader) Refuse(msg::kNotPng);
  Refuse(msg::kDataInterrupted);
}

void CheckPngTrailer(std::span<const std::uint8_t> file, std::size_t position) {
  for (auto chunk = ChunkAt(file, position); chunk; chunk = ChunkAt(file, position)) {
    if (chunk->Type == kIHDR) Refuse(msg::kTwoHeaders);
    if (chunk->Type == kIDAT) Refuse(msg::kTwoImageData);
    if (chunk->Type == kIEND) return CheckEnd(*chunk);
    position = chunk->Next;
  }
}

}  // namespace pxv
