// The sound track's WAV reader: any bytes either give a format record and
// whole blocks of samples within the file, or are refused with its error.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "capture/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::TBorrowedStream in(data, size);
  try {
    pxv::TWaveReader reader(in);
    if (reader.WaveFormat().size() < 18 || reader.BlockAlign() == 0 || reader.DataSize() > size ||
        reader.DataSize() % reader.BlockAlign() != 0)
      std::abort();
    std::vector<std::uint8_t> buffer(4096);
    std::uint64_t total = 0;
    for (std::size_t n; (n = reader.Read(buffer.data(), buffer.size())) > 0;) total += n;
    if (total != reader.DataSize()) std::abort();
  } catch (const pxv::Exception&) {
  }
  return 0;
}
