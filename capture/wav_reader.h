#pragma once
// Reading the sound of a WAV file for a movie's sound track: the format record
// as the file holds it and the samples, streamed in whole blocks.
// What is refused, with EWaveError "指定された音声ﾌｧｲﾙが解析出来ません.": a file
// that is not RIFF WAVE, a first chunk that is not "fmt ", a format body
// shorter than 16 bytes or shorter than its cbSize says, a byte rate of 0, a
// block alignment that does not fit the format (PCM: channels × bits / 8;
// others: not 0 and at least one byte per channel), and a file without a
// "data" chunk. A data chunk that claims
// more bytes than the file has is cut to what is present, in whole blocks.
#include <cstdint>
#include <vector>

#include "platform/exceptions.h"
#include "platform/stream.h"

namespace pxv {

class EWaveError : public Exception { using Exception::Exception; };

class TWaveReader {
 public:
  // Reads the headers from the stream's position; the stream must outlive the reader.
  explicit TWaveReader(TStream& in);

  // WAVEFORMATEX: the 18-byte record and its cbSize extra bytes (a 16-byte
  // format chunk gets cbSize 0).
  const std::vector<std::uint8_t>& WaveFormat() const { return format_; }
  std::uint32_t BlockAlign() const { return blockAlign_; }
  std::uint32_t AvgBytesPerSec() const { return avgBytesPerSec_; }
  std::uint64_t DataSize() const { return dataSize_; }
  std::uint64_t Remaining() const { return dataSize_ - read_; }

  // Up to count bytes of the samples (count is cut to whole blocks); returns
  // how many. Raises EReadError when the file shrinks under it.
  std::size_t Read(std::uint8_t* buffer, std::size_t count);

 private:
  TStream& in_;
  std::vector<std::uint8_t> format_;
  std::uint32_t blockAlign_ = 0;
  std::uint32_t avgBytesPerSec_ = 0;
  std::uint64_t dataStart_ = 0;
  std::uint64_t dataSize_ = 0;
  std::uint64_t read_ = 0;
};

}  // namespace pxv
