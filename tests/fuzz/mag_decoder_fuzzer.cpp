// The MAG reader on arbitrary bytes: it either rejects them with EMagError (or
// the picture budget's EOutOfMemory) or gives a picture, and a picture it
// gives encodes and decodes to the same rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "formats/mag_errors.h"
#include "formats/mag_picture.h"

namespace {

// Re-encoding is checked on small pictures only, to keep the fuzzer fast.
constexpr long kMaxCheckedPixels = 1 << 20;

bool SameRows(const pxv::TBitmap& a, const pxv::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat()) return false;
  return std::memcmp(a.Bits(), b.Bits(), a.DataSize()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pxv::TMagPicture picture;
  pxv::TBorrowedStream in(data, size);
  try {
    picture.LoadFromStream(in);
  } catch (const pxv::EMagError&) {
    return 0;
  } catch (const pxv::EOutOfMemory&) {  // a size over the picture budget
    return 0;
  }
  if (long(picture.Width()) * picture.Height() > kMaxCheckedPixels) return 0;
  pxv::TMemoryStream out;
  picture.SaveToStream(out);
  out.SetPosition(0);
  pxv::TMagPicture again;
  again.LoadFromStream(out);
  if (!SameRows(picture.Bitmap(), again.Bitmap())) std::abort();
  return 0;
}
