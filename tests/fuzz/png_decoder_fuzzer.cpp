// The PNG path of the loading routine: any bytes either decode or are refused
// with the program's exception.
#include <cstdint>
#include <span>

#include "input/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::TBitmap target;
  try {
    pxv::DecodePNG(std::span<const std::uint8_t>(data, size), target);
  } catch (const pxv::Exception&) {
  }
  return 0;
}
