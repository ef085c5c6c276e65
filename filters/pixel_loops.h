#pragma once
// Loops of the point operations over a 24-bit picture's pixels. The rows are
// cut into bands on the worker pool; a pixel's result depends on that pixel
// alone, so the result is the same on any number of threads.
#include <array>
#include <cstddef>
#include <cstdint>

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

// Blue, green and red each through a table of its own.
void ApplyChannelTables(TBitmap& picture, const TChannelTable& blue, const TChannelTable& green,
                        const TChannelTable& red);
// Every channel through the same table.
inline void ApplyChannelTable(TBitmap& picture, const TChannelTable& table) {
  ApplyChannelTables(picture, table, table, table);
}

// The table of a function of one channel value.
template <class ValueOp>
TChannelTable ChannelTableOf(const ValueOp& op) {
  TChannelTable table{};
  for (int v = 0; v < 256; ++v) table[std::size_t(v)] = std::uint8_t(op(v));
  return table;
}

}  // namespace pxv
