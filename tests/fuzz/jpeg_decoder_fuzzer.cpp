// The JPEG path of the loading routine on memory: any bytes either decode or
// are refused with the program's exception.
#include <cstdint>
#include <span>

#include "input/jpeg_decoder.h"
#include "platform/picture_budget.h"

namespace {

// Headers may declare any size up to 65500 x 65500; a small budget keeps each
// run quick while still driving the refusal and the decoding of what fits.
constexpr std::uint64_t kFuzzBudgetBytes = std::uint64_t(64) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::SetPictureBudgetBytesForTesting(kFuzzBudgetBytes);
  pxv::TBitmap target;
  try {
    pxv::DecodeJPEG(std::span<const std::uint8_t>(data, size), target);
  } catch (const pxv::Exception&) {
  }
  return 0;
}
