#include "capture/riff_writer.h"

#include "platform/exceptions.h"

namespace pxv {
namespace {

// Whatever a list holds must fit its 32-bit size field.
constexpr std::uint64_t kMaxChunkBody = 0xFFFFFFFEu;

void StoreU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(value >> (8 * i));
}

}  // namespace

void TRiffWriter::Put(const void* data, std::size_t count) {
  out_.WriteBuffer(data, count);
  position_ += count;
}

std::uint64_t TRiffWriter::BeginList(TFourCC id, TFourCC type) {
  const std::uint64_t start = position_;
  std::uint8_t header[12];
  StoreU32(header, id);
  StoreU32(header + 4, 0);
  StoreU32(header + 8, type);
  Put(header, sizeof header);
  open_.push_back(start);
  return start;
}

void TRiffWriter::EndList() {
  PXV_ASSERT(!open_.empty(), "TRiffWriter.EndList without an open list");
  const std::uint64_t start = open_.back();
  open_.pop_back();
  const std::uint64_t size = position_ - start - 8;
  if (size > kMaxChunkBody) throw EWriteError("RIFF list too large");
  std::uint8_t field[4];
  StoreU32(field, std::uint32_t(size));
  Patch(start + 4, field);
}

std::uint64_t TRiffWriter::WriteChunk(TFourCC id, std::span<const std::uint8_t> body) {
  if (body.size() > kMaxChunkBody) throw EWriteError("RIFF chunk too large");
  const std::uint64_t start = position_;
  std::uint8_t header[8];
  StoreU32(header, id);
  StoreU32(header + 4, std::uint32_t(body.size()));
  Put(header, sizeof header);
  Put(body.data(), body.size());
  if (body.size() & 1) {
    const std::uint8_t pad = 0;
    Put(&pad, 1);
  }
  return start;
}

void TRiffWriter::Patch(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  out_.SetPosition(offset);
  out_.WriteBuffer(bytes.data(), bytes.size());
  out_.SetPosition(position_);
}

}  // namespace pxv
