#pragma once
// One scanned page put together from the frames a SANE device sends, into a
// packed device-independent bitmap (info header, colour table, bottom-up
// rows): grey 1 bit to a black-and-white 1-bit picture (SANE's bit 1 is
// black), grey 8 and 16 bits to an 8-bit grey picture, colour 8 and 16 bits
// and the three frames of a three-pass scanner to 24 bits (16-bit samples
// keep their high byte). Any other frame is refused. The device's sizes are
// outside data: each is checked before anything is allocated.
#include <sane/sane.h>

#include <cstdint>
#include <span>
#include <vector>

namespace pxv {

class TScanPage {
 public:
  // A frame begins (the parameters sane_get_parameters gave after
  // sane_start). The first one sets the page's size; the frames of a
  // three-pass page must agree with it. Raises ETwainError for a frame this
  // program cannot take and EOutOfMemory when the page is over the budget.
  void BeginFrame(const SANE_Parameters& parameters);
  // Bytes as sane_read delivered them, in any chunk sizes; bytes past the
  // frame's last row are ignored.
  void Append(std::span<const std::uint8_t> bytes);
  // The device reported the end of the frame. True when that was the page's
  // last frame.
  bool EndFrame();

  // Rows of the current frame received so far and expected (-1: unknown, the
  // page grows as rows come).
  std::int64_t RowsDone() const { return rowsDone_; }
  std::int64_t RowsExpected() const { return rowLimit_; }

  // The finished page; raises ETwainError when no row arrived.
  std::vector<std::uint8_t> PackedDIB() const;

 private:
  void CheckFrame(const SANE_Parameters& parameters) const;
  void StoreRow(const std::uint8_t* source);
  std::uint8_t* GrowTo(std::int64_t rows);

  SANE_Parameters frame_{};
  bool started_ = false;
  bool channelFrames_ = false;
  int width_ = 0;
  int outBits_ = 0;
  std::uint64_t stride_ = 0;
  std::int64_t expectedRows_ = 0;  // of the page, from the first frame
  std::int64_t pageRows_ = 0;      // rows the page holds
  std::int64_t rowsDone_ = 0;      // of the current frame
  std::int64_t rowLimit_ = 0;      // rows the current frame may fill, -1: any
  std::vector<std::uint8_t> rows_;     // top-down, stride_ bytes each
  std::vector<std::uint8_t> partial_;  // the current row while it is incomplete
  std::size_t partialBytes_ = 0;
};

}  // namespace pxv
