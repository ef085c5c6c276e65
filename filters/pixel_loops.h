#pragma once
// Loops of the point operations over a 24-bit picture's pixels. The rows are
// cut into bands on the worker pool; a pixel's result depends on that pixel
// alone, so the result is the same on any number of threads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/parallel.h"

namespace pxv {

// Rows of one band on the worker pool.
constexpr std::size_t kFilterRowsPerBand = 32;

using TChannelTable = std::array<std::uint8_t, 256>;

// op(bgr) for every pixel of the 24-bit picture; bgr points at its blue,
// green and red bytes.
template <class PixelOp>
void ForEachPixel(TBitmap& picture, const PixelOp& op) {
  const int width = picture.Width();
  ParallelFor(std::size_t(picture.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (auto y = int(begin); y < int(end); ++y) {
      std::uint8_t* p = picture.ScanLine(y);
      for (int x = 0; x < width; ++x, p += 3) op(p);
    }
  });
}

// op(bytes, count) over the pixel bytes (3 × width) of every row.
template <class RowOp>
void ForEachRow(TBitmap& picture, const RowOp& op) {
  const std::size_t count = std::size_t(picture.Width()) * 3;
  ParallelFor(std::size_t(picture.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (auto y = int(begin); y < int(end); ++y) op(picture.ScanLine(y), count);
  });
}

// One row's worth of the three values blue, green, red repeated: with it a
// per-channel operation is one flat loop over a row's bytes, which the
// compiler turns into vector instructions.
template <class T>
std::vector<T> RowPattern(int width, T blue, T green, T red) {
  std::vector<T> pattern(std::size_t(width) * 3);
  for (std::size_t i = 0; i < pattern.size(); i += 3) {
    pattern[i] = blue;
    pattern[i + 1] = green;
    pattern[i + 2] = red;
  }
  return pattern;
}

// p[i] = op(p[i], q[i]) over n bytes. The arrays come as restrict
// parameters, so nothing in the loop is reloaded and it vectorises.
template <class T, class ByteOp>
void CombineBytes(std::uint8_t* __restrict p, const T* __restrict q, std::size_t n, ByteOp op) {
  for (std::size_t i = 0; i < n; ++i) p[i] = std::uint8_t(op(p[i], q[i]));
}

// Every byte of every row combined with the byte of a row pattern in its place.
template <class T, class ByteOp>
void CombineWithPattern(TBitmap& picture, const std::vector<T>& pattern, ByteOp op) {
  const T* q = pattern.data();
  ForEachRow(picture, [q, op](std::uint8_t* p, std::size_t n) { CombineBytes(p, q, n, op); });
}

// Every channel through the same table.
inline void ApplyChannelTable(TBitmap& picture, const TChannelTable& table) {
  ForEachRow(picture, [t = table.data()](std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) p[i] = t[p[i]];
  });
}

// The table of a function of one channel value.
template <class ValueOp>
TChannelTable ChannelTableOf(const ValueOp& op) {
  TChannelTable table{};
  for (int v = 0; v < 256; ++v) table[std::size_t(v)] = std::uint8_t(op(v));
  return table;
}

}  // namespace pxv
