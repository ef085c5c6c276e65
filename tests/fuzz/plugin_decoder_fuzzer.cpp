// One of the shipped plug-ins' own readers (chosen when built)
// on arbitrary bytes: it gives a picture or refuses with an exception, and
// never reads outside the data.
#include <cstdint>
#include <exception>

#include PIXVANE_FUZZ_DECODER_HEADER
#include "platform/picture_budget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Pictures the budget allows on a large machine would only measure memory.
  pxv::SetPictureBudgetBytesForTesting(64 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const pxv::spi::TPictureBlocks picture = PIXVANE_FUZZ_DECODE({data, size});
    (void)picture;
  } catch (const std::exception&) {
  }
  return 0;
}
