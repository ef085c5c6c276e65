// Fuzzes the BI_RLE4 decoder (and the encoder on what it decodes).
#include "rle_decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return pxv::fuzz::FuzzRleDecoder(data, size, 4);
}
