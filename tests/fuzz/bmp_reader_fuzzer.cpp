// The BMP reader and what a read picture offers: every input is either read or
// refused with one of the program's errors. A read picture is also handed to a
// TBitmap (RLE decoded), saved, and read back as a packed DIB. Pixels live on
// the heap here so that the sanitizer sees any read past a block.
#include <cstdint>
#include <vector>

#include "colour/pxdib.h"
#include "platform/bitmap.h"

namespace {

// Keeps the decoded pictures small enough for many runs per second.
constexpr std::int64_t kMaxDecodedPixels = 1 << 22;

template <class F>
void Refusable(F&& f) {
  try {
    f();
  } catch (const pxv::EAssertionFailed&) {
    throw;  // an internal check failed: a finding
  } catch (const pxv::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::PxDIBUseFMODefault = false;
  const std::vector<std::uint8_t> bytes(data, data + size);  // exactly sized
  pxv::TPxDIB dib;
  bool read = false;
  Refusable([&] {
    pxv::TBorrowedStream stream(bytes.data(), bytes.size());
    dib.LoadFromStream(stream);
    read = true;
  });
  if (bytes.size() > 14) {
    pxv::TPxDIB packed;
    Refusable([&] {
      packed.LoadFromClipboardFormat(pxv::CF_DIB, std::span(bytes).subspan(14), nullptr);
    });
  }
  if (!read || std::int64_t(dib.Width()) * dib.Height() > kMaxDecodedPixels) return 0;

  Refusable([&] {
    pxv::TBitmap bitmap;
    dib.AssignTo(bitmap);
    pxv::TPxDIB back;
    back.Assign(bitmap);
  });
  Refusable([&] { dib.Pixels(dib.Width() - 1, dib.Height() - 1); });
  pxv::TMemoryStream saved;
  dib.SaveToStream(saved);
  std::uint16_t format;
  std::vector<std::uint8_t> clip;
  pxv::TPxPalette palette;
  dib.SaveToClipboardFormat(format, clip, palette);
  pxv::TPxDIB again;
  Refusable([&] { again.LoadFromClipboardFormat(format, clip, palette); });
  return 0;
}
