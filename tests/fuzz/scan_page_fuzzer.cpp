// What a scanner sends: up to three frames, each its SANE parameters (six
// little-endian 32-bit words: format, last frame, bytes per line, pixels per
// line, lines, depth) and its bytes, split into chunks whose sizes the input
// gives. No frame may crash the page, and every page it finishes must be a
// packed DIB the bitmap component reads.
#include <cstdint>
#include <cstring>

#include "capture/scan_page.h"
#include "capture/scanned_picture.h"
#include "colour/pxdib_errors.h"
#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace {

struct TInput {
  const std::uint8_t* data;
  std::size_t size;
  bool Take(void* target, std::size_t count) {
    if (size < count) return false;
    std::memcpy(target, data, count);
    data += count, size -= count;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::SetPictureBudgetBytesForTesting(16 << 20);
  TInput input{data, size};
  pxv::TScanPage page;
  try {
    for (int frame = 0; frame < 3; ++frame) {
      std::int32_t words[6];
      std::uint16_t frameBytes;
      if (!input.Take(words, sizeof words) || !input.Take(&frameBytes, sizeof frameBytes)) break;
      // The frame type goes in as the bytes a backend would leave there.
      SANE_Parameters parameters{SANE_FRAME_GRAY, words[1], words[2], words[3], words[4], words[5]};
      std::memcpy(&parameters.format, &words[0], sizeof parameters.format);
      page.BeginFrame(parameters);
      std::size_t left = std::min<std::size_t>(frameBytes, input.size);
      while (left > 0) {
        std::uint8_t chunk = 0;
        if (!input.Take(&chunk, 1)) break;
        const std::size_t count = std::min<std::size_t>({std::size_t(chunk) + 1, left, input.size});
        page.Append({input.data, count});
        input.data += count, input.size -= count, left -= count;
      }
      if (page.EndFrame()) break;
    }
    const std::vector<std::uint8_t> dib = page.PackedDIB();
    pxv::TBitmap picture;
    try {
      pxv::PictureFromScannedPage(dib, picture);
    } catch (const pxv::EPxDIBError&) {
      __builtin_trap();  // the page built a DIB its own reader refuses
    }
  } catch (const pxv::Exception&) {
  }
  return 0;
}
