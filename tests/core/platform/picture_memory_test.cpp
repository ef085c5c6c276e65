// Picture memory goes back to the system when the picture is freed, however
// large the pictures freed before it were.
#include "platform/picture_memory.h"

#include <malloc.h>

#include <gtest/gtest.h>

#include "platform/bitmap.h"

namespace pxv {
namespace {

// Bytes the heaps hold free, kept from the system.
std::size_t HeldFree() { return mallinfo2().fordblks; }

TEST(PictureMemory, FreedPicturesLeaveNothingInTheHeap) {
  GivePictureMemoryBack();
  const std::size_t before = HeldFree();
  // A large picture freed would teach the C library to keep the smaller ones
  // after it in its heap.
  for (const int height : {3000, 2250, 2000}) {
    TBitmap picture(3000, height, TPixelFormat::pf24bit);  // 27, 20, 18 MB
    picture.ScanLine(height - 1)[0] = 1;
  }
  EXPECT_LT(HeldFree(), before + kOwnMappingBytes);
}

}  // namespace
}  // namespace pxv
