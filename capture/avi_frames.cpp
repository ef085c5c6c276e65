#include "capture/avi_frames.h"

#include <cstring>

#include "formats/jpeg_writer.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {
namespace {

// Rows bottom-up: row y of the frame is row height - 1 - y of the picture.
template <typename Copy>
void ForEachRowBottomUp(int height, Copy copy) {
  for (int y = 0; y < height; ++y) copy(y, height - 1 - y);
}

}  // namespace

TPixelFormat FramePixelFormat(int bitCount) {
  return bitCount == 24 ? TPixelFormat::pf24bit : TPixelFormat::pf15bit;
}

std::uint64_t RawFrameBytes(int width, int height, int bitCount) {
  return PictureBytes(std::uint64_t(width), std::uint64_t(height), bitCount);
}

TFrameMaker::TFrameMaker(int width, int height, int bitCount) {
  CheckPictureBudget(std::uint64_t(width), std::uint64_t(height), bitCount);
  work_ = TBitmap(width, height, FramePixelFormat(bitCount));
}

void TFrameMaker::Draw(const TBitmap& picture) {
  if (picture.Empty()) return;
  work_.Canvas().StretchDraw(Rect(0, 0, work_.Width(), work_.Height()), picture);
}

std::span<const std::uint8_t> TFrameMaker::RawFrame() {
  const std::size_t rowBytes = work_.RowBytes();
  frame_.resize(rowBytes * std::size_t(work_.Height()));
  ForEachRowBottomUp(work_.Height(), [&](int frameRow, int pictureRow) {
    std::memcpy(frame_.data() + rowBytes * std::size_t(frameRow), work_.ScanLine(pictureRow), rowBytes);
  });
  return frame_;
}

std::vector<std::uint8_t> TFrameMaker::JpegFrame(int quality) const {
  TMemoryStream out;
  if (work_.PixelFormat() == TPixelFormat::pf24bit) {
    WriteJPEG(work_, out, quality);
  } else {
    TBitmap full(work_);
    full.SetPixelFormat(TPixelFormat::pf24bit);
    WriteJPEG(full, out, quality);
  }
  return out.TakeBytes();
}

void RawFrameToPicture(std::span<const std::uint8_t> frame, TBitmap& picture) {
  const std::size_t rowBytes = picture.RowBytes();
  PXV_ASSERT(frame.size() == rowBytes * std::size_t(picture.Height()), "RawFrameToPicture: frame size");
  ForEachRowBottomUp(picture.Height(), [&](int frameRow, int pictureRow) {
    std::memcpy(picture.ScanLine(pictureRow), frame.data() + rowBytes * std::size_t(frameRow), rowBytes);
  });
}

}  // namespace pxv
