#include "filters/neighbourhood_filters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "filters/custom_filter.h"
#include "filters/filter_families.h"
#include "filters/pixel_loops.h"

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

// The blur of one pixel by the literal rule: a neighbour outside the picture
// is the centre pixel itself.
void BlurPixel(const TBitmap& source, TBitmap& result, int x, int y) {
  const std::uint8_t* centre = source.ScanLine(y) + 3 * std::size_t(x);
  unsigned sums[3] = {0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      const bool inside = nx >= 0 && ny >= 0 && nx < source.Width() && ny < source.Height();
      const std::uint8_t* p = inside ? source.ScanLine(ny) + 3 * std::size_t(nx) : centre;
      for (int c = 0; c < 3; ++c) sums[c] += p[c];
    }
  std::uint8_t* out = result.ScanLine(y) + 3 * std::size_t(x);
  for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sums[c] / 9);
}

// The two loops of one row of ForEachInteriorBox, over restrict pointers so
// that the compiler knows the rows apart and keeps them in vector registers.
inline void ColumnSums(const std::uint8_t* __restrict above, const std::uint8_t* __restrict row,
                       const std::uint8_t* __restrict below, std::uint16_t* __restrict col, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) col[i] = std::uint16_t(above[i] + row[i] + below[i]);
}

template <class BoxOp>
void InteriorRow(const std::uint16_t* __restrict col, const std::uint8_t* __restrict row, std::uint8_t* __restrict out,
                 std::size_t bytes, const BoxOp& op) {
  for (std::size_t i = 3; i + 3 < bytes; ++i) out[i] = op(std::uint16_t(col[i - 3] + col[i] + col[i + 3]), row[i]);
}

// op(box, centre) for every channel byte of the interior pixels of rows
// [first, last) (each with both neighbour rows in the picture), written into
// `result`; box is the channel's sum over the 3 × 3 neighbourhood. The column
// sums of three rows are shared by the three pixels that use them.
template <class BoxOp>
void ForEachInteriorBox(const TBitmap& source, TBitmap& result, int first, int last, const BoxOp& op) {
  const std::size_t bytes = 3 * std::size_t(source.Width());
  ParallelFor(std::size_t(last - first), kFilterRowsPerBand, [&](std::size_t begin, std::size_t end) {
    std::vector<std::uint16_t> columns(bytes);
    for (int y = first + int(begin); y < first + int(end); ++y) {
      const std::uint8_t* above = source.ScanLine(y - 1);
      const std::uint8_t* row = source.ScanLine(y);
      const std::uint8_t* below = source.ScanLine(y + 1);
      ColumnSums(above, row, below, columns.data(), bytes);
      InteriorRow(columns.data(), row, result.ScanLine(y), bytes, op);
    }
  });
}

}  // namespace

TBitmap WhitePictureLike(const TBitmap& picture) {
  TBitmap white(picture.Width(), picture.Height(), TPixelFormat::pf24bit);
  std::memset(white.Bits(), 0xFF, white.DataSize());
  return white;
}

void Blur(TBitmap& picture) {
  const int width = picture.Width(), height = picture.Height();
  TBitmap result(width, height, TPixelFormat::pf24bit);
  if (width >= 3 && height >= 3)
    ForEachInteriorBox(picture, result, 1, height - 1, [](std::uint16_t box, std::uint8_t) { return std::uint8_t(Div9(box)); });
  // The frame (everything, on pictures without an interior) by the literal rule.
  const bool interior = width >= 3 && height >= 3;
  for (int y = 0; y < height; ++y) {
    if (interior && y != 0 && y != height - 1) {
      BlurPixel(picture, result, 0, y);
      BlurPixel(picture, result, width - 1, y);
      continue;
    }
    for (int x = 0; x < width; ++x) BlurPixel(picture, result, x, y);
  }
  picture = std::move(result);
}

void EdgeExtract(TBitmap& picture) {
  TBitmap result = WhitePictureLike(picture);
  if (picture.Width() >= 3 && picture.Height() >= 3)
    ForEachInteriorBox(picture, result, 1, picture.Height() - 1, [](std::uint16_t box, std::uint8_t centre) {
      // Both terms are below 2^12: the difference stays in 16-bit lanes.
      const auto difference = std::int16_t(box - std::uint16_t(9 * centre));
      return std::uint8_t(std::min<std::int16_t>(std::max<std::int16_t>(difference, 0), 255));
    });
  picture = std::move(result);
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
