#include "filters/true_canvas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "filters/filter_arithmetic.h"
#include "platform/exceptions.h"
#include "platform/picture_budget.h"

namespace pxv {

TTC::TTC() { SetSize(4, 4); }

void TTC::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_ && !bits_.empty()) return;
  CheckPictureBudget(std::uint64_t(width), std::uint64_t(height), 32);
  std::vector<std::uint32_t> bits;
  std::vector<std::size_t> offsets;
  try {
    bits.assign(std::size_t(width) * std::size_t(height), 0);
    offsets.resize(std::size_t(height));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  for (std::size_t i = 0; i < offsets.size(); ++i)
    offsets[i] = (std::size_t(height) - 1 - i) * std::size_t(width);
  width_ = width;
  height_ = height;
  bits_ = std::move(bits);
  rowOffsets_ = std::move(offsets);
}

std::uint32_t TTC::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void TTC::SetPixel(int x, int y, std::uint32_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = value;
}

void TTC::CopyFrom(const TBitmap& picture) {
  PXV_ASSERT(picture.BitCount() == 32 && picture.Width() == width_ && picture.Height() == height_,
             "TTC::CopyFrom: the picture is not a 32-bit picture of the surface's size");
  for (int y = 0; y < height_; ++y) std::memcpy(Row(y), picture.ScanLine(y), std::size_t(width_) * 4);
}

void TTC::CopyTo(TBitmap& picture) const {
  PXV_ASSERT(picture.BitCount() == 32 && picture.Width() == width_ && picture.Height() == height_,
             "TTC::CopyTo: the picture is not a 32-bit picture of the surface's size");
  for (int y = 0; y < height_; ++y) std::memcpy(picture.ScanLine(y), Row(y), std::size_t(width_) * 4);
}

void TTC::Invert() {
  for (std::uint32_t& pixel : bits_) pixel = ~pixel;
}

void TTC::AndAll(std::uint32_t value) {
  for (std::uint32_t& pixel : bits_) pixel &= value;
}

void TTC::OrAll(std::uint32_t value) {
  for (std::uint32_t& pixel : bits_) pixel |= value;
}

void TTC::FillBlend(int left, int top, int alpha, std::uint32_t colour, int rows, int columns) {
  const int x0 = std::max(left, 0);
  const int y0 = std::max(top, 0);
  const int x1 = int(std::min<long long>(width_, (long long)left + columns));
  const int y1 = int(std::min<long long>(height_, (long long)top + rows));
  if (x0 >= x1 || y0 >= y1) return;
  const auto a = std::uint8_t(alpha);
  const auto& T = kMultiplyTable;
  // The colour's share is the same for every pixel: premultiplied once.
  const std::uint32_t share = T[colour & 0xFF][255 - a] | T[(colour >> 8) & 0xFF][255 - a] << 8 |
                              std::uint32_t(T[(colour >> 16) & 0xFF][255 - a]) << 16;
  const auto& keep = T[a];
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = Row(y);
    for (int x = x0; x < x1; ++x) {
      if (a == 0) {
        row[x] = colour;
        continue;
      }
      const std::uint32_t p = row[x];
      row[x] = (keep[p & 0xFF] | keep[(p >> 8) & 0xFF] << 8 | std::uint32_t(keep[(p >> 16) & 0xFF]) << 16) + share;
    }
  }
}

void TTC::MirrorX() {
  TTC mirrored;
  mirrored.SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) std::reverse_copy(Row(y), Row(y) + width_, mirrored.Row(y));
  bits_.swap(mirrored.bits_);
}

void TTC::FlipY() {
  TTC flipped;
  flipped.SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) std::copy_n(Row(y), width_, flipped.Row(height_ - 1 - y));
  bits_.swap(flipped.bits_);
}

}  // namespace pxv
