#include "capture/wav_reader.h"

#include <algorithm>

#include "capture/riff_writer.h"

namespace pxv {
namespace {

constexpr std::size_t kMinFormat = 16;     // PCMWAVEFORMAT
constexpr std::size_t kWaveFormatEx = 18;  // WAVEFORMATEX without its extra bytes
constexpr std::uint32_t kWavePCM = 1;      // WAVE_FORMAT_PCM
constexpr std::uint32_t kWaveExtensible = 0xFFFE;

[[noreturn]] void Refuse() { throw EWaveError("指定された音声ﾌｧｲﾙが解析出来ません."); }

std::uint32_t LittleU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t LittleU16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

struct TChunkHeader {
  TFourCC Id = 0;
  std::uint64_t Size = 0;
};

bool ReadChunkHeader(TStream& in, TChunkHeader& header) {
  std::uint8_t bytes[8];
  if (in.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  header.Id = LittleU32(bytes);
  header.Size = LittleU32(bytes + 4);
  return true;
}

// PCM, also inside the extensible record (its sub-format GUID begins with the tag).
bool IsPCM(const std::vector<std::uint8_t>& format) {
  const std::uint32_t tag = LittleU16(&format[0]);
  return tag == kWavePCM || (tag == kWaveExtensible && format.size() >= 26 && LittleU16(&format[24]) == kWavePCM);
}

// A PCM block is one sample of each channel; other formats pack their own
// blocks, which still hold at least a byte per channel.
bool BlockAlignFits(const std::vector<std::uint8_t>& format) {
  const std::uint32_t channels = LittleU16(&format[2]);
  const std::uint32_t blockAlign = LittleU16(&format[12]), bits = LittleU16(&format[14]);
  if (IsPCM(format)) return blockAlign != 0 && blockAlign == channels * bits / 8;
  return blockAlign != 0 && blockAlign >= channels;
}

}  // namespace

TWaveReader::TWaveReader(TStream& in) : in_(in) {
  std::uint8_t form[12];
  if (in.Read(form, sizeof form) != sizeof form || LittleU32(form) != FourCC("RIFF") ||
      LittleU32(form + 8) != FourCC("WAVE"))
    Refuse();
  TChunkHeader chunk;
  if (!ReadChunkHeader(in, chunk) || chunk.Id != FourCC("fmt ") || chunk.Size < kMinFormat ||
      chunk.Size > in.Remaining())
    Refuse();

  const std::uint64_t formatStart = in.Position();
  // A 16-byte record has no cbSize field: its extra size is 0.
  format_.assign(kWaveFormatEx, 0);
  in.ReadBuffer(format_.data(), chunk.Size < kWaveFormatEx ? kMinFormat : kWaveFormatEx);
  if (chunk.Size >= kWaveFormatEx) {
    const std::size_t extra = LittleU16(&format_[16]);
    if (kWaveFormatEx + extra > chunk.Size) Refuse();
    format_.resize(kWaveFormatEx + extra);
    in.ReadBuffer(format_.data() + kWaveFormatEx, extra);
  }
  avgBytesPerSec_ = LittleU32(&format_[8]);
  blockAlign_ = LittleU16(&format_[12]);
  if (!BlockAlignFits(format_) || avgBytesPerSec_ == 0) Refuse();

  // The chunks after the format, each padded to an even size, up to "data".
  std::uint64_t next = formatStart + chunk.Size + chunk.Size % 2;
  for (;;) {
    if (next >= in.Size()) Refuse();
    in.SetPosition(next);
    if (!ReadChunkHeader(in, chunk)) Refuse();
    if (chunk.Id == FourCC("data")) break;
    next = in.Position() + chunk.Size + chunk.Size % 2;
  }
  dataStart_ = in.Position();
  const std::uint64_t present = std::min(chunk.Size, in.Remaining());
  dataSize_ = present - present % blockAlign_;
}

std::size_t TWaveReader::Read(std::uint8_t* buffer, std::size_t count) {
  std::uint64_t take = std::min<std::uint64_t>(count, Remaining());
  take -= take % blockAlign_;
  if (take == 0) return 0;
  in_.SetPosition(dataStart_ + read_);
  in_.ReadBuffer(buffer, std::size_t(take));
  read_ += take;
  return std::size_t(take);
}

}  // namespace pxv
