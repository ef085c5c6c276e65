#pragma once
// Writing a RIFF file in one pass: chunks and lists go out in order, each
// list's size is patched in when it is closed, and a chunk of odd size gets
// the pad byte its size does not count. Sizes are 32 bits, so one RIFF form
// stays below 4 GiB (an AVI segment stays below 1 GiB).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/stream.h"

namespace pxv {

using TFourCC = std::uint32_t;

// "avih" as the little-endian number a RIFF file stores.
constexpr TFourCC FourCC(std::string_view text) {
  return TFourCC(std::uint8_t(text[0])) | TFourCC(std::uint8_t(text[1])) << 8 |
         TFourCC(std::uint8_t(text[2])) << 16 | TFourCC(std::uint8_t(text[3])) << 24;
}

// The body of a chunk, built field by field in little-endian order.
class TChunkBody {
 public:
  TChunkBody& U8(std::uint8_t value) { bytes_.push_back(value); return *this; }
  TChunkBody& U16(std::uint16_t value) { return Little(value, 2); }
  TChunkBody& U32(std::uint32_t value) { return Little(value, 4); }
  TChunkBody& U64(std::uint64_t value) { return Little(value, 8); }
  TChunkBody& Zeros(std::size_t count) { bytes_.resize(bytes_.size() + count); return *this; }
  TChunkBody& Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<std::uint8_t>& Data() const { return bytes_; }

 private:
  TChunkBody& Little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(std::uint8_t(value >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

class TRiffWriter {
 public:
  explicit TRiffWriter(TStream& out) : out_(out), position_(out.Position()) {}

  // Opens a "RIFF" or "LIST" with its form type; returns the offset of its header.
  std::uint64_t BeginList(TFourCC id, TFourCC type);
  // Closes the innermost open list, writing its size.
  void EndList();
  // A whole chunk, with its pad byte; returns the offset of its header.
  std::uint64_t WriteChunk(TFourCC id, std::span<const std::uint8_t> body);
  // Writes bytes over a part written before (a header whose numbers are known
  // only at the end) and goes back to the end.
  void Patch(std::uint64_t offset, std::span<const std::uint8_t> bytes);

  std::uint64_t Position() const { return position_; }
  // Offset of the innermost open list's header.
  std::uint64_t OpenListStart() const { return open_.back(); }

 private:
  void Put(const void* data, std::size_t count);

  TStream& out_;
  std::uint64_t position_;
  std::vector<std::uint64_t> open_;
};

// Bytes a chunk of that body size takes in the file: header, body, pad.
constexpr std::uint64_t ChunkFootprint(std::uint64_t bodySize) { return 8 + bodySize + (bodySize & 1); }

}  // namespace pxv
