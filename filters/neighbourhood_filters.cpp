#include "filters/neighbourhood_filters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "filters/custom_filter.h"
#include "filters/filter_families.h"
#include "filters/pixel_loops.h"

// The lane groups are passed between always-inlined helpers only, so the ABI
// of vector arguments without AVX does not matter here.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pxv {
namespace {

// s div 9 for every sum of nine channel values (s <= 2295), as a multiply and
// a shift the compiler can keep in 16-bit lanes.
constexpr std::uint16_t Div9(std::uint32_t s) { return std::uint16_t((s * 7282u) >> 16); }
constexpr bool Div9IsExact() {
  for (std::uint32_t s = 0; s <= 9 * 255; ++s)
    if (Div9(s) != s / 9) return false;
  return true;
}
static_assert(Div9IsExact());

// The blur of pixel x of a row by the literal rule, from the picture's rows
// around it (null outside the picture): a neighbour outside the picture is
// the centre pixel itself.
void BlurPixel(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below, int width, int x,
               std::uint8_t* out) {
  const std::uint8_t* centre = row + 3 * std::size_t(x);
  const std::uint8_t* rows[3] = {above, row, below};
  unsigned sums[3] = {0, 0, 0};
  for (const std::uint8_t* line : rows)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const std::uint8_t* p = line != nullptr && nx >= 0 && nx < width ? line + 3 * std::size_t(nx) : centre;
      for (int c = 0; c < 3; ++c) sums[c] += p[c];
    }
  for (int c = 0; c < 3; ++c) out[3 * std::size_t(x) + std::size_t(c)] = std::uint8_t(sums[c] / 9);
}

// Sixteen channel bytes at a time: their sums in 16-bit lanes.
constexpr std::size_t kLanes = 16;
using TBytes = std::uint8_t __attribute__((vector_size(kLanes)));
using TShorts = std::uint16_t __attribute__((vector_size(2 * kLanes)));
using TSignedShorts = std::int16_t __attribute__((vector_size(2 * kLanes)));
using TWords = std::uint32_t __attribute__((vector_size(4 * kLanes)));

template <class V>
[[gnu::always_inline]] inline V Load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The blur's channel: the box sum div 9.
struct TBlurOp {
  std::uint8_t operator()(std::uint16_t box, std::uint8_t) const { return std::uint8_t(Div9(box)); }
  [[gnu::always_inline]] TBytes operator()(TShorts box, TBytes) const {
    return __builtin_convertvector((__builtin_convertvector(box, TWords) * 7282u) >> 16, TBytes);
  }
};

// The edge extraction's channel: the box sum minus 9 × the centre, clamped.
// Both terms are below 2^12: the difference stays in 16-bit lanes.
struct TEdgeOp {
  std::uint8_t operator()(std::uint16_t box, std::uint8_t centre) const {
    const auto difference = std::int16_t(box - std::uint16_t(9 * centre));
    return std::uint8_t(std::min<std::int16_t>(std::max<std::int16_t>(difference, 0), 255));
  }
  [[gnu::always_inline]] TBytes operator()(TShorts box, TBytes centre) const {
    const TSignedShorts zero = TSignedShorts{}, top = zero + 255;
    TSignedShorts difference = TSignedShorts(box) - 9 * __builtin_convertvector(centre, TSignedShorts);
    difference = difference > zero ? difference : zero;
    difference = difference < top ? difference : top;
    return __builtin_convertvector(difference, TBytes);
  }
};

// The two loops of one row of ForEachInteriorBox, in lanes with a scalar tail.
[[gnu::always_inline]] inline void ColumnSums(const std::uint8_t* above, const std::uint8_t* row,
                                              const std::uint8_t* below, std::uint16_t* col, std::size_t bytes) {
  std::size_t i = 0;
  for (; i + kLanes <= bytes; i += kLanes) {
    const TShorts sum = __builtin_convertvector(Load<TBytes>(above + i), TShorts) +
                        __builtin_convertvector(Load<TBytes>(row + i), TShorts) +
                        __builtin_convertvector(Load<TBytes>(below + i), TShorts);
    std::memcpy(col + i, &sum, sizeof sum);
  }
  for (; i < bytes; ++i) col[i] = std::uint16_t(above[i] + row[i] + below[i]);
}

template <class BoxOp>
[[gnu::always_inline]] inline void InteriorRow(const std::uint16_t* col, const std::uint8_t* row, std::uint8_t* out,
                                               std::size_t bytes, const BoxOp& op) {
  std::size_t i = 3;
  for (; i + kLanes + 3 <= bytes; i += kLanes) {
    const TShorts box = Load<TShorts>(col + i - 3) + Load<TShorts>(col + i) + Load<TShorts>(col + i + 3);
    const TBytes result = op(box, Load<TBytes>(row + i));
    std::memcpy(out + i, &result, sizeof result);
  }
  for (; i + 3 < bytes; ++i) out[i] = op(std::uint16_t(col[i - 3] + col[i] + col[i + 3]), row[i]);
}

// The interior bytes of one row; the same code compiled for AVX2 and for the
// baseline.
template <class BoxOp>
[[gnu::always_inline]] inline void BoxRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                                          std::uint16_t* columns, std::uint8_t* out, std::size_t bytes,
                                          const BoxOp& op) {
  ColumnSums(above, row, below, columns, bytes);
  InteriorRow(columns, row, out, bytes, op);
}
template <class BoxOp>
[[gnu::target("avx2")]] void BoxRowAvx2(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                                        std::uint16_t* columns, std::uint8_t* out, std::size_t bytes,
                                        const BoxOp& op) {
  BoxRow(above, row, below, columns, out, bytes, op);
}
template <class BoxOp>
void BoxRowBaseline(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                    std::uint16_t* columns, std::uint8_t* out, std::size_t bytes, const BoxOp& op) {
  BoxRow(above, row, below, columns, out, bytes, op);
}

// The picture changed in place, row by row: rowOp(above, row, below, out, y)
// gets the picture's rows as they were (above and below null outside the
// picture) and writes row y into out. The rows run in bands on the worker
// pool; each band keeps a copy of the row it is about to overwrite, and the
// rows around the bands are copied before any band writes, so every band
// reads the original picture and the result is the same on any number of
// threads. No second picture is made: that memory, fresh from the system,
// would cost more than the filter.
template <class RowOp>
void ChangeRowsInPlace(TBitmap& picture, const RowOp& rowOp) {
  const int height = picture.Height();
  const std::size_t bytes = 3 * std::size_t(picture.Width());
  const std::size_t bands = (std::size_t(height) + kFilterRowsPerBand - 1) / kFilterRowsPerBand;
  // For band k: [2k] the row above it, [2k + 1] the row below it.
  std::vector<std::uint8_t> edges(2 * bands * bytes);
  const auto edge = [&](std::size_t slot) { return edges.data() + slot * bytes; };
  for (std::size_t k = 0; k < bands; ++k) {
    const std::size_t first = k * kFilterRowsPerBand, end = first + kFilterRowsPerBand;
    if (first > 0) std::memcpy(edge(2 * k), picture.ScanLine(int(first) - 1), bytes);
    if (end < std::size_t(height)) std::memcpy(edge(2 * k + 1), picture.ScanLine(int(end)), bytes);
  }
  ParallelFor(std::size_t(height), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    const std::size_t band = begin / kFilterRowsPerBand;
    std::vector<std::uint8_t> kept(2 * bytes);
    std::uint8_t* copies[2] = {kept.data(), kept.data() + bytes};
    const std::uint8_t* above = begin > 0 ? edge(2 * band) : nullptr;
    for (std::size_t y = begin; y < end; ++y) {
      std::uint8_t* row = copies[(y - begin) % 2];
      std::memcpy(row, picture.ScanLine(int(y)), bytes);
      const std::uint8_t* below = y + 1 == std::size_t(height) ? nullptr
                                  : y + 1 < end              ? picture.ScanLine(int(y) + 1)
                                                             : edge(2 * band + 1);
      rowOp(above, row, below, picture.ScanLine(int(y)), int(y));
      above = row;
    }
  });
}

// rowOp for a box operation: op(box, centre) for every channel byte of the
// interior pixels, box the channel's sum over the 3 × 3 neighbourhood;
// frame(above, row, below, out, x) for the pixels of the frame. The column
// sums of three rows are shared by the three pixels that use them.
template <class BoxOp, class FrameOp>
void BoxFilterInPlace(TBitmap& picture, const BoxOp& op, const FrameOp& frame) {
  const int width = picture.Width();
  const std::size_t bytes = 3 * std::size_t(width);
  const bool avx2 = __builtin_cpu_supports("avx2");
  ChangeRowsInPlace(picture, [&](const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                                 std::uint8_t* out, int) {
    if (above == nullptr || below == nullptr || width < 3) {
      for (int x = 0; x < width; ++x) frame(above, row, below, out, x);
      return;
    }
    thread_local std::vector<std::uint16_t> sums;
    sums.resize(bytes);
    if (avx2)
      BoxRowAvx2(above, row, below, sums.data(), out, bytes, op);
    else
      BoxRowBaseline(above, row, below, sums.data(), out, bytes, op);
    frame(above, row, below, out, 0);
    frame(above, row, below, out, width - 1);
  });
}

}  // namespace

TBitmap WhitePictureLike(const TBitmap& picture) {
  TBitmap white(picture.Width(), picture.Height(), TPixelFormat::pf24bit);
  const std::size_t rowBytes = white.Height() > 0 ? white.DataSize() / std::size_t(white.Height()) : 0;
  ParallelFor(std::size_t(white.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    std::memset(white.Bits() + begin * rowBytes, 0xFF, (end - begin) * rowBytes);
  });
  return white;
}

void Blur(TBitmap& picture) {
  const int width = picture.Width();
  BoxFilterInPlace(picture, TBlurOp(),
                   [width](const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
                           std::uint8_t* out, int x) { BlurPixel(above, row, below, width, x, out); });
}

void EdgeExtract(TBitmap& picture) {
  // The frame, and pictures without an interior wholly, turn white.
  BoxFilterInPlace(picture, TEdgeOp(),
                   [](const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::uint8_t* out, int x) {
                     std::memset(out + 3 * std::size_t(x), 0xFF, 3);
                   });
}

void FastSmoothing(TBitmap& picture) {
  const int width = picture.Width();
  if (width < 2) return;
  ParallelFor(std::size_t(picture.Height()), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    for (std::size_t y = begin; y < end; ++y) {
      std::uint8_t* p = picture.ScanLine(int(y));
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((p[3 + c] + p[c]) / 2);
      for (std::size_t i = 3; i < 3 * std::size_t(width); ++i) p[i] = std::uint8_t((p[i - 3] + p[i]) / 2);
    }
  });
}

namespace {

using K = TFilterCode;
using D = TFilterDialogKind;

constexpr TTrueColourFilter kNeighbourhoodFilters[] = {
    {K::Blur, {"Blur1", "ボカシ"}, [](TBitmap& p, const TFilterArguments&) { Blur(p); }},
    {K::Watercolour, {"Watercolour1", "水彩・色抽出", D::Strength, {{{"strength", 0, 9, 5}}}},
     [](TBitmap& p, const TFilterArguments& a) { RankFilter(p, a.Strength); }},
    {K::CustomFilter, {"Emboss1", "エンボス・カスタムフィルタ", D::CustomKernel},
     [](TBitmap& p, const TFilterArguments& a) { CustomFilter(p, CustomFilterOptionsOf(a)); }},
    {K::FastSmoothing, {"FastBilinear1", "音速手抜きバイリニア"},
     [](TBitmap& p, const TFilterArguments&) { FastSmoothing(p); }},
    {K::EdgeExtract, {"EdgeExtract1", "エッジ抽出"}, [](TBitmap& p, const TFilterArguments&) { EdgeExtract(p); }},
};

}  // namespace

TFilterFamily NeighbourhoodFilterFamily() { return {kNeighbourhoodFilters, {}}; }

}  // namespace pxv
