#pragma once
// TTC: the 32-bit drawing surface of the surface filters. A plain buffer of
// 32-bit pixels (blue, green, red and a fourth byte no operation reads; as a
// value 0x00RRGGBB) stored bottom-up, with a table of row offsets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace pxv {

class TTC {
 public:
  // A new surface is 4 × 4, all zero.
  TTC();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Rebuilds the surface only when the size really changes; the new pixels
  // are all zero. A surface over the picture budget raises EOutOfMemory and
  // leaves the surface as it was.
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);

  // Row i of the picture (0 at the top).
  std::uint32_t* Row(int i) { return bits_.data() + rowOffsets_[std::size_t(i)]; }
  const std::uint32_t* Row(int i) const { return bits_.data() + rowOffsets_[std::size_t(i)]; }
  // Reading outside the surface yields 0; writing there does nothing.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t value);

  // The picture must be 32 bits per pixel (either 32-bit format) and of the
  // surface's size.
  void CopyFrom(const TBitmap& picture);
  void CopyTo(TBitmap& picture) const;

  // Every pixel value replaced by its bitwise complement.
  void Invert();
  // Every pixel value combined with `value` by bitwise AND or OR.
  void AndAll(std::uint32_t value);
  void OrAll(std::uint32_t value);
  // The alpha fill of the rectangle (clipped to the surface): alpha 0 paints
  // the colour; otherwise each colour byte p becomes T[alpha][p] +
  // T[c][255 − alpha] (T the multiply table) and the fourth byte 0.
  void FillBlend(int left, int top, int alpha, std::uint32_t colour, int rows, int columns);
  // The surface stretched into a second one with its horizontal (MirrorX) or
  // vertical (FlipY) extent reversed, then copied back: column x lands on
  // width − 1 − x, row y on height − 1 − y.
  void MirrorX();
  void FlipY();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> bits_;
  // In pixels: row i begins at (height − 1 − i) × width.
  std::vector<std::size_t> rowOffsets_;
};

}  // namespace pxv
