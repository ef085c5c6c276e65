// Reading a movie back for the passes that rebuild it: any bytes either give
// stream formats and chunks that lie inside the file, or are refused with the
// program's exception.
#include <cstdint>
#include <cstdlib>

#include "capture/avi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::TBorrowedStream in(data, size);
  try {
    const pxv::TAviContents contents = pxv::ReadAviContents(in);
    for (const auto* chunks : {&contents.VideoChunks, &contents.AudioChunks})
      for (const pxv::TAviChunkRef& chunk : *chunks)
        if (chunk.Offset > size || chunk.Size > size - chunk.Offset) std::abort();
  } catch (const pxv::Exception&) {
  }
  return 0;
}
