#pragma once
// Pictures as movie frames: each picture is drawn stretched over a work bitmap
// of the frame size (the aspect ratio is not kept) in the frame's pixel format,
// 24 bits or 16 (5-5-5, which is what 16 bits means in an uncompressed AVI),
// and taken as rows bottom-up, each padded to 4 bytes, or as a JPEG file.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace pxv {

// The frame's pixel format for a bit depth of 16 or 24.
TPixelFormat FramePixelFormat(int bitCount);
// Height × the row padded to 4 bytes.
std::uint64_t RawFrameBytes(int width, int height, int bitCount);

class TFrameMaker {
 public:
  // Checks the work bitmap against the picture budget first.
  TFrameMaker(int width, int height, int bitCount);

  // Draws the picture onto the work bitmap. An empty picture leaves the
  // previous frame there, so a picture that did not load repeats it.
  void Draw(const TBitmap& picture);
  // The work bitmap as an uncompressed frame.
  std::span<const std::uint8_t> RawFrame();
  // The work bitmap as a complete baseline JPEG at quality 0..100.
  std::vector<std::uint8_t> JpegFrame(int quality) const;

  const TBitmap& Work() const { return work_; }
  TBitmap& Work() { return work_; }

 private:
  TBitmap work_;
  std::vector<std::uint8_t> frame_;
};

// Fills picture (already of the frame's size and format) from an
// uncompressed frame of exactly RawFrameBytes.
void RawFrameToPicture(std::span<const std::uint8_t> frame, TBitmap& picture);

}  // namespace pxv
